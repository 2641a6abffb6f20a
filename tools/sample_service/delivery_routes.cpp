/*
 * Answers the delivery enquiry endpoint for signed-in accounts, holding each account's enquiries
 * in memory. The first request of an account fills its list with seeded enquiries. After that a
 * GET lists them, a multipart POST sends payment proof, and a JSON body either rejects a quote or
 * submits a new enquiry. Proof and rejection both need an enquiry in status "quoted" and move it
 * on, so a quote can be answered once. The handler shares the lists and the id counter between
 * requests.
 */
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <memory>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The delivery endpoint refuses with `error`, as the real one does.
httpkit::HttpReply deliveryRefusal(const QString &error, int status = 400)
{
    // The default status 400 covers bad input and wrong state; callers pass 401 for a missing
    // sign-in and 404 for an unknown enquiry.
    return httpkit::HttpReply::json({{QStringLiteral("success"), false}, {QStringLiteral("error"), error}}, status);
}

// Sent with every list reply, whatever the statuses in it, so a client does not need a second
// request before paying a quote.
QJsonObject deliveryPaymentInfo()
{
    return {{QStringLiteral("bank_name"), QStringLiteral("Commercial Bank of Ethiopia")},
            {QStringLiteral("account_name"), QStringLiteral("Kiru Books PLC")},
            {QStringLiteral("account_number"), QStringLiteral("1000123456789")},
            {QStringLiteral("mobile_money"), QJsonObject{{QStringLiteral("telebirr"), QStringLiteral("0911223344")},
                                                         {QStringLiteral("m_pesa"), QStringLiteral("0700123456")}}}};
}

// Author id and price default to JSON null, so the keys are present even when nothing is known. A
// caller that has a price but no author id must pass an explicit QJsonValue() to hold the place.
QJsonObject deliveryBook(const QString &title, const QString &author, const QJsonValue &authorId = QJsonValue(),
                         const QJsonValue &price = QJsonValue(),
                         const QString &availability = QStringLiteral("available"))
{
    return {{QStringLiteral("book_title"), title},
            {QStringLiteral("author_name"), author},
            {QStringLiteral("author_id"), authorId},
            {QStringLiteral("quoted_price"), price},
            {QStringLiteral("availability"), availability}};
}

// The account's own contact details, as its requests carry them.
struct DeliveryContact {
    QString name;
    QString phone;
    QString email;
};

// Builds the fields common to all seeded enquiries, with a local address and a null country.
// deliverySeed then adds or replaces fields by insert, which overwrites a key that already exists.
QJsonObject deliveryEnquiry(const DeliveryContact &contact, int id, const QString &status, const QString &createdAt,
                            const QJsonArray &books)
{
    return {{QStringLiteral("enquiry_id"), id},
            {QStringLiteral("contact_name"), contact.name},
            {QStringLiteral("contact_phone"), contact.phone},
            {QStringLiteral("contact_email"), contact.email},
            {QStringLiteral("destination_type"), QStringLiteral("local")},
            {QStringLiteral("country"), QJsonValue()},
            {QStringLiteral("city"), QStringLiteral("Addis Ababa")},
            {QStringLiteral("address_line"), QStringLiteral("Bole, Woreda 03, House 512")},
            {QStringLiteral("status"), status},
            {QStringLiteral("currency"), QStringLiteral("ETB")},
            {QStringLiteral("created_at"), createdAt},
            {QStringLiteral("books"), books}};
}

// One enquiry in each status the pages tell apart, newest first; the quoted
// one asks 450 for the books and 50 for the delivery.
QList<QJsonObject> deliverySeed(const SampleStore::Account &account)
{
    // The contact is copied from the account when the seed is made, so a later change to the
    // account does not reach these enquiries.
    const DeliveryContact contact{account.user.value(QLatin1String("full_name")).toString(),
                                  account.user.value(QLatin1String("phone")).toString(),
                                  account.user.value(QLatin1String("email")).toString()};
    QJsonObject pending =
        deliveryEnquiry(contact, 106, QStringLiteral("pending"), QStringLiteral("2026-12-12 09:30:00"),
                        {deliveryBook(QStringLiteral("Oromay"), QStringLiteral("Bealu Girma"), 3)});
    QJsonObject quoted = deliveryEnquiry(
        contact, 105, QStringLiteral("quoted"), QStringLiteral("2026-12-10 14:05:00"),
        {deliveryBook(QStringLiteral("Fiqir Eske Meqabir"), QStringLiteral("Haddis Alemayehu"), 1, 300),
         deliveryBook(QStringLiteral("Dertogada"), QStringLiteral("Yismake Worku"), QJsonValue(), 150)});
    // The total has to agree with the book prices above: 300 + 150 = 450. The shipping fee is kept
    // apart, which makes 500 to pay. This is the one seeded enquiry that deliveryProof and
    // deliveryReject will accept.
    quoted.insert(QStringLiteral("quoted_price"), 450);
    quoted.insert(QStringLiteral("shipping_fee"), 50);
    quoted.insert(QStringLiteral("estimated_delivery_date"), QStringLiteral("2026-12-20"));
    quoted.insert(QStringLiteral("requester_note"), QStringLiteral("Both titles are in stock at our Piassa shop."));
    QJsonObject contacted =
        deliveryEnquiry(contact, 104, QStringLiteral("contacted"), QStringLiteral("2026-12-08 11:00:00"),
                        {deliveryBook(QStringLiteral("Kadmas Bashager"), QStringLiteral("Bealu Girma"), 3)});
    // These replace the local defaults from deliveryEnquiry, including the null country, so that
    // one enquiry goes abroad. It is also the one seed with a postal code.
    contacted.insert(QStringLiteral("destination_type"), QStringLiteral("abroad"));
    contacted.insert(QStringLiteral("country"), QStringLiteral("Germany"));
    contacted.insert(QStringLiteral("city"), QStringLiteral("Berlin"));
    contacted.insert(QStringLiteral("address_line"), QStringLiteral("Karl-Marx-Allee 90"));
    contacted.insert(QStringLiteral("postal_code"), QStringLiteral("10243"));
    QJsonObject inProgress = deliveryEnquiry(
        contact, 103, QStringLiteral("in_progress"), QStringLiteral("2026-12-01 16:45:00"),
        {deliveryBook(QStringLiteral("Emegua"), QStringLiteral("Sebhat Gebre-Egziabher"), QJsonValue(), 220)});
    // This is the state deliveryProof leads to, shown further along, with a carrier and a tracking
    // number. The price matches its single book, 220, with 80 for shipping on top.
    inProgress.insert(QStringLiteral("quoted_price"), 220);
    inProgress.insert(QStringLiteral("shipping_fee"), 80);
    inProgress.insert(QStringLiteral("carrier_name"), QStringLiteral("Ethiopian Postal Service"));
    inProgress.insert(QStringLiteral("tracking_number"), QStringLiteral("EP123456789ET"));
    inProgress.insert(QStringLiteral("estimated_delivery_date"), QStringLiteral("2026-12-16"));
    QJsonObject fulfilled = deliveryEnquiry(
        contact, 102, QStringLiteral("fulfilled"), QStringLiteral("2026-11-18 10:20:00"),
        {deliveryBook(QStringLiteral("Yeburqa Zimita"), QStringLiteral("Tsegaye Gebre-Medhin"), QJsonValue(), 180)});
    fulfilled.insert(QStringLiteral("quoted_price"), 180);
    // A fee of 0 is sent as a number, which differs from the enquiries without a quote, where the
    // key is absent.
    fulfilled.insert(QStringLiteral("shipping_fee"), 0);
    fulfilled.insert(QStringLiteral("tracking_number"), QStringLiteral("KB-2026-0102"));
    // Here the book itself is marked as not available too, not just the enquiry, and no price is
    // given at either level.
    QJsonObject unavailable =
        deliveryEnquiry(contact, 101, QStringLiteral("not_available"), QStringLiteral("2026-11-02 08:15:00"),
                        {deliveryBook(QStringLiteral("Ye Ethiopia Tarik"), QStringLiteral("Tekle Tsadik Mekuria"),
                                      QJsonValue(), QJsonValue(), QStringLiteral("not_available"))});
    unavailable.insert(QStringLiteral("requester_note"),
                       QStringLiteral("This edition is out of print; we will tell you if a copy turns up."));
    // The order is the order shown, since nothing sorts the list later: ids 106 down to 101, with
    // dates falling alongside.
    return {pending, quoted, contacted, inProgress, fulfilled, unavailable};
}

// The state of one account. The handler keeps one of these per account id, so accounts do not see
// each other's enquiries.
struct DeliveryBook {
    QList<QJsonObject> enquiries; // newest first
};

// Uses UTC and writes the same text form as the seeded created_at values, so new and seeded rows
// can be read alike.
QString deliveryNow()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Returns a pointer into the list so that callers can change the enquiry in place, or nullptr if
// the id is absent. The pointer holds only until the list is next changed, so do not prepend while
// using it.
QJsonObject *deliveryEnquiryById(QList<QJsonObject> &enquiries, int id)
{
    for (QJsonObject &enquiry : enquiries) {
        if (enquiry.value(QLatin1String("enquiry_id")).toInt() == id)
            return &enquiry;
    }
    return nullptr;
}

httpkit::HttpReply deliveryList(const DeliveryBook &book)
{
    QJsonArray rows;
    for (const QJsonObject &enquiry : book.enquiries)
        rows.append(enquiry);
    return ok({{QStringLiteral("enquiries"), rows}, {QStringLiteral("payment_info"), deliveryPaymentInfo()}});
}

// Checks everything before touching any state, so a refused request neither uses up an id nor
// leaves a row behind. nextId is a reference to the counter shared by all accounts.
httpkit::HttpReply deliverySubmit(DeliveryBook &book, int &nextId, const QJsonObject &body)
{
    const QJsonArray books = body.value(QLatin1String("books")).toArray();
    if (books.isEmpty())
        return deliveryRefusal(QStringLiteral("Please add at least one book to your request."));
    for (const char *key : {"contact_name", "contact_phone", "contact_email", "city", "address_line"}) {
        // A value that is not a string reads as empty here, so a phone number sent as a JSON
        // number is refused like a missing one.
        if (body.value(QLatin1String(key)).toString().trimmed().isEmpty())
            return deliveryRefusal(QStringLiteral("Please fill in every required field."));
    }
    QJsonArray rows;
    for (const QJsonValue &row : books) {
        QJsonObject entry = row.toObject();
        // Set on every book after copying the row, so an availability sent by the client is
        // replaced.
        entry.insert(QStringLiteral("availability"), QStringLiteral("available"));
        rows.append(entry);
    }
    // Starts from the whole body so that optional fields such as destination type or postal code
    // are kept. The inserts that follow must come after this copy: they overwrite any id, status,
    // currency or date the client sent.
    QJsonObject enquiry = body;
    enquiry.insert(QStringLiteral("enquiry_id"), nextId++);
    enquiry.insert(QStringLiteral("status"), QStringLiteral("pending"));
    enquiry.insert(QStringLiteral("currency"), QStringLiteral("ETB"));
    enquiry.insert(QStringLiteral("created_at"), deliveryNow());
    enquiry.insert(QStringLiteral("books"), rows);
    // Goes to the front to keep the list newest first.
    book.enquiries.prepend(enquiry);
    return ok({{QStringLiteral("message"), QStringLiteral("Delivery enquiry submitted successfully.")},
               {QStringLiteral("enquiry_id"), enquiry.value(QLatin1String("enquiry_id"))}});
}

// Checks in turn the enquiry, its status, the reference and the screenshot, and changes the status
// once all have passed. The reference and the picture are required but not stored.
httpkit::HttpReply deliveryProof(DeliveryBook &book, const httpkit::HttpRequest &request)
{
    // Form fields arrive as text, so the flag tells a real number from text that merely converts
    // to 0.
    bool idOk = false;
    const int id = request.field(QStringLiteral("enquiry_id")).toInt(&idOk);
    QJsonObject *enquiry = idOk ? deliveryEnquiryById(book.enquiries, id) : nullptr;
    if (!enquiry)
        return deliveryRefusal(QStringLiteral("Enquiry not found"), 404);
    // After a successful proof the status is "in_progress", so sending the same proof twice is
    // refused here the second time.
    if (enquiry->value(QLatin1String("status")).toString().toLower() != QLatin1String("quoted"))
        return deliveryRefusal(QStringLiteral("This enquiry has no open quote."));
    if (request.field(QStringLiteral("payment_reference")).trimmed().isEmpty())
        return deliveryRefusal(QStringLiteral("Payment reference is required"));
    bool hasScreenshot = false;
    // The part must have the right name and some content; an empty file counts as no screenshot.
    for (const httpkit::MultipartPart &part : request.parts())
        hasScreenshot = hasScreenshot || (part.name == QLatin1String("payment_screenshot") && !part.content.isEmpty());
    if (!hasScreenshot)
        return deliveryRefusal(QStringLiteral("Payment screenshot is required"));
    enquiry->insert(QStringLiteral("status"), QStringLiteral("in_progress"));
    return ok({{QStringLiteral("message"), QStringLiteral("Payment proof submitted for review.")}});
}

httpkit::HttpReply deliveryReject(DeliveryBook &book, const QJsonObject &body)
{
    const QJsonValue idValue = body.value(QLatin1String("enquiry_id"));
    // The id must be a JSON number: 105 is looked up, while the string "105" ends in the same 404
    // as an unknown id.
    QJsonObject *enquiry = idValue.isDouble() ? deliveryEnquiryById(book.enquiries, idValue.toInt()) : nullptr;
    if (!enquiry)
        return deliveryRefusal(QStringLiteral("Enquiry not found"), 404);
    if (enquiry->value(QLatin1String("status")).toString().toLower() != QLatin1String("quoted"))
        return deliveryRefusal(QStringLiteral("This enquiry has no open quote."));
    enquiry->insert(QStringLiteral("status"), QStringLiteral("declined"));
    // The reason is optional. Notes are written only when there is text, so a blank reason leaves
    // the enquiry without that change.
    const QString reason = body.value(QLatin1String("reason")).toString().trimmed();
    if (!reason.isEmpty())
        enquiry->insert(QStringLiteral("notes"), reason);
    return ok({{QStringLiteral("message"), QStringLiteral("Quote offer declined.")}});
}

} // namespace

void registerDeliveryRoutes(SampleContext &context)
{
    // The handler captures the store by reference, so the store must outlive the server's use of
    // the route.
    SampleStore &store = context.store;
    // Each account's enquiries, seeded on first use; they live as long as
    // the service.
    auto books = std::make_shared<QHash<int, DeliveryBook>>();
    // Starts just above the seeded ids 101 to 106. Those repeat in every account, but ids from 107
    // on are handed out once across all accounts.
    auto nextId = std::make_shared<int>(107);
    context.server.on(
        QStringLiteral("/api/delivery-enquiry.php"), [&store, books, nextId](const httpkit::HttpRequest &request) {
            SampleStore::Account *account = store.signedIn(request);
            if (!account)
                return deliveryRefusal(QStringLiteral("Please sign in to see your delivery enquiries."), 401);
            // Seeding comes before the method is looked at, so an account whose first request is a
            // submission also gets the sample enquiries, below its new one.
            if (!books->contains(account->id))
                books->insert(account->id, DeliveryBook{deliverySeed(*account)});
            // A reference into the hash, good until another account is inserted. It is used within
            // this request and not kept.
            DeliveryBook &book = (*books)[account->id];
            if (request.method == "GET")
                return deliveryList(book);
            // The content type decides the path: a multipart body can carry payment proof and
            // nothing else, and it is dealt with before the body is read as JSON.
            if (request.header("content-type").startsWith("multipart/form-data")) {
                if (request.field(QStringLiteral("action")) != QLatin1String("submit_payment_proof"))
                    return deliveryRefusal(QStringLiteral("Unknown action"));
                return deliveryProof(book, request);
            }
            const QJsonObject body = request.json();
            if (body.value(QLatin1String("action")).toString() == QLatin1String("reject_quote"))
                return deliveryReject(book, body);
            // A new enquiry is recognised by having no action key at all, so any other action must
            // be refused here or it would be taken for a submission.
            if (body.contains(QLatin1String("action")))
                return deliveryRefusal(QStringLiteral("Unknown action"));
            return deliverySubmit(book, *nextId, body);
        });
}

} // namespace kiru::sample
