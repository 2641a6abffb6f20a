/*
 * Talks to the author book endpoint of the web service and turns its JSON replies into entities.
 * Each request picks its operation with an action in the query, and each reply passes through
 * authorBookReply(), which throws unless the body reports success. Saving has two forms, JSON
 * without a picture and multipart with one, both filled by saveFields(). Failures leave the
 * coroutines as exceptions, so a returned value means the reply was accepted.
 */
#include "features/author_books/data/datasources/author_book_remote_data_source.h"

#include <QFileInfo>
#include <QJsonArray>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/author_books/data/models/author_book_model.h"

namespace kiru {

namespace {

const QString kAuthorBookPath = QStringLiteral("/api/author-book-api.php");

// The reply as a map when it succeeded; otherwise the failure with its text.
QJsonObject authorBookReply(const ApiResponse &response, const QString &fallback)
{
    QJsonObject reply = ApiClient::asMap(response);
    // Success is judged by the reply's body; the HTTP status is only passed along in the
    // exception.
    if (!isSuccessful(reply))
        throw AppException(AuthorBookRemoteDataSourceImpl::failureText(reply, fallback), response.statusCode);
    return reply;
}

} // namespace

AuthorBookRemoteDataSourceImpl::AuthorBookRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

// The message field wins over the error field, and the fallback serves only when neither gives a
// text.
QString AuthorBookRemoteDataSourceImpl::failureText(const QJsonObject &reply, const QString &fallback)
{
    if (const std::optional<QString> message = asTextOrNull(reply.value(QLatin1String("message"))))
        return *message;
    return asTextOrNull(reply.value(QLatin1String("error"))).value_or(fallback);
}

QCoro::Task<MyAuthorBooks> AuthorBookRemoteDataSourceImpl::getMyAuthorBooks()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("my_author_books")}};
    const ApiResponse response = co_await m_client->get(kAuthorBookPath, query);
    const QJsonObject reply = authorBookReply(response, QStringLiteral("Failed to load your books"));
    const QJsonValue items = reply.value(QLatin1String("items"));
    // A missing or null list counts as no books, while a value of another type, such as an object,
    // is treated as a malformed reply.
    if (!items.isUndefined() && !items.isNull() && !items.isArray())
        throwUnexpectedReply();
    MyAuthorBooks books;
    for (const auto &row : items.toArray()) {
        // A row that is not an object is skipped, so it does not cost the author the rest of the
        // list.
        if (row.isObject())
            books.items.append(AuthorBookModel::fromJson(row.toObject()));
    }
    const QJsonValue isAuthor = reply.value(QLatin1String("is_author"));
    // Only a JSON true counts; a 1 or a text leaves the flag false.
    books.isAuthor = isAuthor.isBool() && isAuthor.toBool();
    co_return books;
}

QCoro::Task<AuthorBookEntity> AuthorBookRemoteDataSourceImpl::getAuthorBook(int id)
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("get_author_book")},
                          {QStringLiteral("id"), QString::number(id)}};
    const ApiResponse response = co_await m_client->get(kAuthorBookPath, query);
    const QString notFound = QStringLiteral("Book not found");
    const QJsonObject reply = authorBookReply(response, notFound);
    const QJsonValue item = reply.value(QLatin1String("item"));
    // A successful reply without a book object is reported like a failed one, with the same text.
    if (!item.isObject())
        throw AppException(notFound, response.statusCode);
    co_return AuthorBookModel::fromJson(item.toObject());
}

KeyValues AuthorBookRemoteDataSourceImpl::saveFields(const AuthorBookFormParams &params, bool asJson)
{
    const QString empty(QLatin1String(""));
    // JSON keeps numbers as numbers and the multipart form needs text: the year 2020 goes out as
    // 2020 in the first and as "2020" in the second.
    const auto number = [asJson](const QVariant &value) { return asJson ? value : QVariant(value.toString()); };
    KeyValues fields;
    // An id of 0 or less counts as none, and the field is then left out. An absent version or year
    // is sent as an empty text instead.
    if (params.bookId && *params.bookId > 0)
        fields.append({QStringLiteral("book_id"), number(*params.bookId)});
    fields.append({QStringLiteral("book_title"), params.bookTitle});
    fields.append({QStringLiteral("category"), params.category});
    fields.append({QStringLiteral("version"), params.version.value_or(empty)});
    fields.append({QStringLiteral("language"), params.language});
    fields.append({QStringLiteral("publication_date"),
                   params.publicationYear ? number(*params.publicationYear) : QVariant(empty)});
    fields.append({QStringLiteral("is_rare"), params.isRare ? QStringLiteral("1") : QStringLiteral("0")});
    fields.append(
        {QStringLiteral("is_new_released"), params.isNewReleased ? QStringLiteral("1") : QStringLiteral("0")});
    // A double in both forms, so the price always travels with a fraction
    // ("250.0"), 0 included.
    fields.append({QStringLiteral("list_price"), QVariant(params.listPrice)});
    return fields;
}

// The parameters come by value because the coroutine is suspended during the request, when a
// reference to the caller's object could dangle.
QCoro::Task<int> AuthorBookRemoteDataSourceImpl::createOrUpdateAuthorBook(AuthorBookFormParams params)
{
    const KeyValues query{{QStringLiteral("action"), params.isUpdate() ? QStringLiteral("update_author_book")
                                                                       : QStringLiteral("create_author_book")}};
    const QString imagePath = params.imagePath.value_or(QString());
    ApiResponse response;
    // An empty path counts the same as an absent one, so both are sent as JSON.
    if (imagePath.isEmpty()) {
        const JsonBody body(saveFields(params, true));
        response = co_await m_client->post(kAuthorBookPath, body, query);
    } else {
        // The fields and files are named locals, so they live in the coroutine's frame until the
        // reply has arrived.
        const KeyValues fields = saveFields(params, false);
        MultipartFiles files;
        files.fileField = QStringLiteral("book_image");
        files.filePath = imagePath;
        files.filename = QFileInfo(imagePath).fileName();
        response = co_await m_client->postMultipart(kAuthorBookPath, fields, files, query);
    }
    const QJsonObject reply = authorBookReply(response, QStringLiteral("Failed to save book"));
    const std::optional<int> id = asInt(reply.value(QLatin1String("book_id")));
    // A save counts only with a positive id in the reply, for updates as well as new books. The
    // exception takes the reply's own text if it has one.
    if (!id || *id <= 0)
        throw AppException(failureText(reply, QStringLiteral("Missing book_id in response")));
    co_return *id;
}

} // namespace kiru
