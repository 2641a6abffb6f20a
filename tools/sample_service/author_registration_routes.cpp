/*
 * Takes applications to become an author and reports their state, all from memory. Registration
 * can seed the sample account with an application in a chosen state; the handler then answers two
 * actions, status and submit. A submit is refused while an application is pending or approved,
 * then its parts are checked for order, its required values for content and its files for being
 * non-empty. What passes is stored as the account's pending application, which the next status
 * request returns.
 */
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <memory>
#include <optional>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

const QString kAuthorRegistrationApi = QStringLiteral("/api/author-registration-api.php");

// Every account's application while the service runs, by account id.
struct AuthorRegistrationSampleStore {
    // Holds one application per account, so a new submission after a rejection replaces the old
    // one.
    QHash<int, QJsonObject> applications;
    // A seeded application takes 41 and the next submission 42; without seeding the first
    // submission takes 41.
    int nextId = 41;
};

// Builds the same set of keys as a submitted application, so a client reads both alike. The name,
// email and phone come from the account, the rest is fixed.
QJsonObject sampleApplication(int id, const SampleStore::Account &account, const QString &status)
{
    QJsonObject application{{QStringLiteral("registration_id"), id},
                            {QStringLiteral("status"), status},
                            {QStringLiteral("full_name"), account.user.value(QLatin1String("full_name"))},
                            {QStringLiteral("pen_name"), QStringLiteral("Selam T.")},
                            {QStringLiteral("email"), account.user.value(QLatin1String("email"))},
                            {QStringLiteral("phone"), account.user.value(QLatin1String("phone"))},
                            {QStringLiteral("bio"), QStringLiteral("Writes stories set in the highlands.")},
                            {QStringLiteral("website"), QLatin1String("")},
                            {QStringLiteral("social_media"), QStringLiteral("@selam.writes")},
                            {QStringLiteral("id_type"), QStringLiteral("national_id")},
                            {QStringLiteral("admin_notes"), QJsonValue(QJsonValue::Null)},
                            {QStringLiteral("created_at"), QStringLiteral("2026-11-28 10:42:00")}};
    // Notes stay null for the other states; a rejection carries a reason that can be shown to the
    // applicant.
    if (status == QLatin1String("rejected"))
        application.insert(QStringLiteral("admin_notes"),
                           QStringLiteral("The ID photo was too blurry to read. Please upload a clearer scan."));
    return application;
}

// The text fields of one book in the order the client sends them; the
// optional ones may be left out.
struct AuthorRegistrationBookField {
    // The name without its index: book_titles is sent as book_titles[0] for the first book.
    const char *name;
    // Concerns whether the part is present, not whether it has a value; an empty book_titles[0]
    // still passes the order check.
    bool required;
};
const AuthorRegistrationBookField kAuthorRegistrationBookFields[] = {
    {"book_titles", true},          {"book_categories", true}, {"book_languages", true},
    {"book_years", false},          {"book_editions", false},  {"book_descriptions", false},
    {"book_is_new_released", true}, {"book_prices", false},    {"book_coauthor_names", false},
};

// Checks the parts of a submit: the personal text fields, then each book's
// indexed fields book after book, then the file `id_card`, then one cover per
// book. The reason it was refused, or nothing.
std::optional<QString> authorRegistrationOrderProblem(const QList<httpkit::MultipartPart> &parts, int &books)
{
    static const QStringList personal{QStringLiteral("full_name"),    QStringLiteral("pen_name"),
                                      QStringLiteral("email"),        QStringLiteral("phone"),
                                      QStringLiteral("bio"),          QStringLiteral("website"),
                                      QStringLiteral("social_media"), QStringLiteral("id_type")};
    // Splits a name such as book_titles[1] into the field and the book index 1.
    static const QRegularExpression indexed(QStringLiteral("^([a-z_]+)\\[(\\d+)\\]$"));
    qsizetype at = 0;
    for (const QString &name : personal) {
        // All eight parts must be present, even when their value is empty. A part with a file name
        // is a file and cannot stand in for a text field.
        if (at >= parts.size() || parts.at(at).name != name || !parts.at(at).filename.isEmpty())
            return QStringLiteral("Expected the field %1").arg(name);
        ++at;
    }
    books = 0;
    // Each round reads one book, and the first part with a file name ends the list. A round either
    // moves past at least the four required fields or returns, so the loop always ends.
    while (at < parts.size() && parts.at(at).filename.isEmpty()) {
        const int book = books;
        for (const AuthorRegistrationBookField &field : kAuthorRegistrationBookFields) {
            const QString expected = QStringLiteral("%1[%2]").arg(QLatin1String(field.name)).arg(book);
            // at moves on only when the name matches. A missing optional field leaves it in place,
            // and the same part is then compared with the next name in the table.
            if (at < parts.size() && parts.at(at).filename.isEmpty() && parts.at(at).name == expected) {
                ++at;
            } else if (field.required) {
                return QStringLiteral("Expected the field %1").arg(expected);
            }
        }
        ++books;
        // A text part after a finished book must belong to the next one. If book_prices[0] comes
        // after book_coauthor_names[0], its index 0 differs from the 1 expected here, and the
        // message names the misplaced field instead of asking for book_titles[1].
        if (at < parts.size() && parts.at(at).filename.isEmpty()) {
            const QRegularExpressionMatch match = indexed.match(parts.at(at).name);
            if (!match.hasMatch() || match.captured(2).toInt() != books)
                return QStringLiteral("Unexpected field %1").arg(parts.at(at).name);
        }
    }
    if (books == 0)
        return QStringLiteral("Add at least one book");
    // The loop above stopped at a part with a file name or at the end, so a part found here is
    // known to be a file.
    if (at >= parts.size() || parts.at(at).name != QLatin1String("id_card"))
        return QStringLiteral("Please upload your ID card");
    ++at;
    // Part names count from 0 and the message from 1, so a missing book_cover_images[0] is
    // reported as Book #1.
    for (int book = 0; book < books; ++book, ++at) {
        const QString expected = QStringLiteral("book_cover_images[%1]").arg(book);
        if (at >= parts.size() || parts.at(at).name != expected || parts.at(at).filename.isEmpty())
            return QStringLiteral("Book #%1: cover image is required").arg(book + 1);
    }
    // Anything after the last cover is refused. One book therefore takes 14 parts at the least: 8
    // personal, 4 required, the ID card and a cover.
    if (at != parts.size())
        return QStringLiteral("Unexpected part %1").arg(parts.at(at).name);
    return std::nullopt;
}

} // namespace

// The application to become an author for the signed-in account: its status,
// and a new application as multipart form data, checked for the order of its
// parts and kept as pending. `--author-registration` sets the sample
// account's application.
void registerAuthorRegistrationRoutes(SampleContext &context)
{
    SampleStore &accounts = context.store;
    auto store = std::make_shared<AuthorRegistrationSampleStore>();
    const QString seeded = context.options.authorRegistration;
    // With an empty option the sample account keeps its is_author value and gets no application.
    if (SampleStore::Account *sample = accounts.accountByEmail(QString::fromLatin1(SampleStore::kSampleEmail));
        sample && !seeded.isEmpty()) {
        // The switch also decides whether the account is an author yet.
        sample->user.insert(QStringLiteral("is_author"), seeded == QLatin1String("approved"));
        // For none, the account is marked as no author but has no application, so it may submit
        // its first one.
        if (seeded != QLatin1String("none"))
            store->applications.insert(sample->id, sampleApplication(store->nextId++, *sample, seeded));
    }

    context.server.on(kAuthorRegistrationApi, [store, &accounts](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = accounts.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in."), 401);
        const QString action = request.queryValue(QStringLiteral("action"));
        // This iterator is valid until the insert at the end of a submit, so current must not be
        // read after that.
        const auto current = store->applications.constFind(account->id);
        const bool has = current != store->applications.cend();
        if (action == QLatin1String("status")) {
            const QString status = has ? current->value(QLatin1String("status")).toString() : QString();
            // A new application is possible when there is none or the last one was rejected;
            // pending and approved both give false.
            return ok({{QStringLiteral("registration"), has ? QJsonValue(*current) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("can_submit"), !has || status == QLatin1String("rejected")}});
        }
        if (action != QLatin1String("submit"))
            return fail(QStringLiteral("Unknown action"));
        if (request.method != "POST" || !request.header("content-type").startsWith("multipart/"))
            return fail(QStringLiteral("Send the application as multipart form data"), 405);
        if (has && current->value(QLatin1String("status")).toString() == QLatin1String("pending"))
            return fail(QStringLiteral("Your application is already under review."), 409);
        if (has && current->value(QLatin1String("status")).toString() == QLatin1String("approved"))
            return fail(QStringLiteral("You are already an approved author."), 409);
        const QList<httpkit::MultipartPart> parts = request.parts();
        int books = 0;
        // books is used only after this check succeeds, when it holds the number of books counted.
        if (const std::optional<QString> problem = authorRegistrationOrderProblem(parts, books))
            return fail(*problem, 422);
        // The order check proved these parts are there; this one makes sure they are not blank.
        // Pen name, bio, website and social media may stay empty.
        for (const char *required : {"full_name", "email", "phone", "id_type"}) {
            if (request.field(QLatin1String(required)).trimmed().isEmpty())
                return fail(QStringLiteral("%1 is required").arg(QLatin1String(required)), 422);
        }
        static const QStringList idTypes{QStringLiteral("national_id"), QStringLiteral("passport"),
                                         QStringLiteral("drivers_license")};
        // Compared without trimming, so the value must match one of the three exactly.
        if (!idTypes.contains(request.field(QStringLiteral("id_type"))))
            return fail(QStringLiteral("Please select an ID type"), 422);
        // The order check looked at file names alone, so a named file without content is caught
        // here, for the ID card and covers alike.
        for (const httpkit::MultipartPart &part : parts) {
            if (!part.filename.isEmpty() && part.content.isEmpty())
                return fail(QStringLiteral("The file %1 is empty").arg(part.filename), 422);
        }
        // The number is taken after the last check, so a refused submission does not use one up.
        QJsonObject application{{QStringLiteral("registration_id"), store->nextId++},
                                {QStringLiteral("status"), QStringLiteral("pending")},
                                {QStringLiteral("admin_notes"), QJsonValue(QJsonValue::Null)},
                                {QStringLiteral("created_at"),
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
        // Only the personal fields are kept, as they were sent. The book fields and files are
        // checked but not stored, and the reply gives just the number of books.
        for (const char *key : {"full_name", "pen_name", "email", "phone", "bio", "website", "social_media", "id_type"})
            application.insert(QLatin1String(key), request.field(QLatin1String(key)));
        store->applications.insert(account->id, application);
        return ok(
            {{QStringLiteral("message"), QStringLiteral("Registration submitted")}, {QStringLiteral("books"), books}});
    });
}

} // namespace kiru::sample
