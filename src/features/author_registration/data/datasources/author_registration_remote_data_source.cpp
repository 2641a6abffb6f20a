/*
 * Talks to the author registration endpoint, where one path serves both reading the status and
 * sending the application, told apart by the "action" query value. getStatus() turns the reply
 * into a result through statusOf(), while submit() sends what submitFields() and submitFiles()
 * build. Both pass the reply through authorRegistrationReply(), so a refused request reaches the
 * awaiting caller as an AppException.
 */
#include "features/author_registration/data/datasources/author_registration_remote_data_source.h"

#include <QJsonValue>

#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "features/author_registration/data/models/author_registration_model.h"

namespace kiru {

namespace {

const QString kAuthorRegistrationPath = QStringLiteral("/api/author-registration-api.php");

// The reply as a map when it succeeded; otherwise the failure with its text.
QJsonObject authorRegistrationReply(const ApiResponse &response, const QString &fallback)
{
    // Success is read from the reply's own envelope here; the status code is only passed on in the
    // exception.
    QJsonObject reply = ApiClient::asMap(response);
    if (!isSuccessful(reply))
        throw AppException(replyMessageOrError(reply, fallback), response.statusCode);
    return reply;
}

// "book_titles[2]" and the like.
QString indexedBookField(const char *name, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
}

} // namespace

AuthorRegistrationRemoteDataSourceImpl::AuthorRegistrationRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

// A true "can_submit" in the reply is taken as it is. Any other value, missing or false, leaves
// the decision to the registration: allowed with none or with a rejected one. A reply with a
// registration that is not rejected and no "can_submit" therefore gives false.
AuthorRegistrationStatusResult AuthorRegistrationRemoteDataSourceImpl::statusOf(const QJsonObject &reply)
{
    AuthorRegistrationStatusResult result;
    // A null or missing value is not an object, so the registration then stays unset.
    const QJsonValue registration = reply.value(QLatin1String("registration"));
    if (registration.isObject())
        result.registration = AuthorRegistrationModel::fromJson(registration.toObject());
    const QJsonValue canSubmit = reply.value(QLatin1String("can_submit"));
    if (canSubmit.isBool() && canSubmit.toBool())
        result.canSubmit = true;
    else
        result.canSubmit = !result.registration || result.registration->isRejected();
    return result;
}

QCoro::Task<AuthorRegistrationStatusResult> AuthorRegistrationRemoteDataSourceImpl::getStatus()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("status")}};
    const ApiResponse response = co_await m_client->get(kAuthorRegistrationPath, query);
    const QJsonObject reply = authorRegistrationReply(response, QStringLiteral("Failed to load registration status"));
    co_return statusOf(reply);
}

// Each book's fields carry its position in params.books, and details it lacks are left out rather
// than sent empty. With two books where only the second has a year, there is no "book_years[0]"
// and the second still sends "book_years[1]", so the year stays with its book.
KeyValues AuthorRegistrationRemoteDataSourceImpl::submitFields(const AuthorRegistrationSubmitParams &params)
{
    KeyValues fields{
        {QStringLiteral("full_name"), params.fullName},
        {QStringLiteral("pen_name"), params.penName},
        {QStringLiteral("email"), params.email},
        {QStringLiteral("phone"), params.phone},
        {QStringLiteral("bio"), params.bio},
        {QStringLiteral("website"), params.website},
        {QStringLiteral("social_media"), params.socialMedia},
        {QStringLiteral("id_type"), params.idType},
    };
    for (qsizetype i = 0; i < params.books.size(); ++i) {
        const AuthorRegistrationBookDraft &book = params.books.at(i);
        fields.append({indexedBookField("book_titles", i), book.title});
        fields.append({indexedBookField("book_categories", i), book.category});
        fields.append({indexedBookField("book_languages", i), book.language});
        if (book.publicationYear)
            fields.append({indexedBookField("book_years", i), QString::number(*book.publicationYear)});
        if (book.edition && !book.edition->isEmpty())
            fields.append({indexedBookField("book_editions", i), *book.edition});
        if (!book.description.isEmpty())
            fields.append({indexedBookField("book_descriptions", i), book.description});
        // Sent for each book, so one that is not new says "0" instead of leaving the field out.
        fields.append({indexedBookField("book_is_new_released", i),
                       book.isNewReleased ? QStringLiteral("1") : QStringLiteral("0")});
        // A double travels with its fraction: 250 as "250.0".
        if (book.price > 0)
            fields.append({indexedBookField("book_prices", i), QVariant(book.price)});
        if (!book.coauthorNames.isEmpty())
            fields.append({indexedBookField("book_coauthor_names", i), book.coauthorNames});
    }
    return fields;
}

// The covers use the same indexes as submitFields(), so "book_cover_images[1]" belongs to
// "book_titles[1]"; the ID card goes as the main file.
MultipartFiles AuthorRegistrationRemoteDataSourceImpl::submitFiles(const AuthorRegistrationSubmitParams &params)
{
    MultipartFiles files;
    files.fileField = QStringLiteral("id_card");
    files.filePath = params.idCardPath;
    for (qsizetype i = 0; i < params.books.size(); ++i)
        files.extraFiles.append({indexedBookField("book_cover_images", i), params.books.at(i).coverImagePath});
    return files;
}

QCoro::Task<> AuthorRegistrationRemoteDataSourceImpl::submit(AuthorRegistrationSubmitParams params)
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("submit")}};
    const KeyValues fields = submitFields(params);
    const MultipartFiles files = submitFiles(params);
    const ApiResponse response = co_await m_client->postMultipart(kAuthorRegistrationPath, fields, files, query);
    // Called for its check alone: it throws on a refused submission, and the returned map is
    // dropped.
    authorRegistrationReply(response, QStringLiteral("Failed to submit registration"));
}

} // namespace kiru
