/*
 * Serves the owner's side of a sample book rental API and keeps the transaction records that owner
 * and renter share, all in one in-memory RentalsSample. handleRentalOwnerAction picks a helper by
 * action name; the helpers look up offers and transactions by integer id, match them to the
 * account, change them in place and build the reply. A transaction goes from pending to active or
 * rejected, and from active to returned. Offers must be loaded before seedRentalTransactions runs,
 * because a seeded transaction takes its book and owner ids from an existing offer.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "books_sample_data.h"
#include "rentals_sample.h"

namespace kiru::sample {

namespace {

const QString kRentalShotPrefix = QStringLiteral("/sample-media/rental-screenshot/");

// Ids and numbers may arrive as JSON numbers or as text, so 303 and "303" both give 303. A missing
// key, or text that is no number, gives 0.
int rentalIntOf(const QJsonObject &object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString().toInt() : value.toInt();
}

// Works on a copy, so the stored transaction keeps the owner_id and renter_id that the filters and
// ownership checks need. Book data is looked up at each call, so an edited title or price shows in
// old rows too. If no offer matches, the row goes out without the book fields.
QJsonObject rentalHubRow(const QJsonObject &transaction, const RentalsSample &sample)
{
    QJsonObject row = transaction;
    if (const QJsonObject *offer = rentalOfferById(sample, rentalIntOf(transaction, QLatin1String("rental_book_id")))) {
        row.insert(QStringLiteral("title"), offer->value(QLatin1String("title")));
        row.insert(QStringLiteral("author_name"), offer->value(QLatin1String("author_name")));
        row.insert(QStringLiteral("cover_url"), offer->value(QLatin1String("cover_url")));
        // For an offer without a rate the value is undefined, and QJsonObject::insert then drops
        // the key, so the row has no daily_rental_rate rather than a null one.
        row.insert(QStringLiteral("daily_rental_rate"), offer->value(QLatin1String("daily_rental_rate")));
        row.insert(QStringLiteral("stake_amount"), offer->value(QLatin1String("book_value")));
    }
    row.remove(QStringLiteral("owner_id"));
    row.remove(QStringLiteral("renter_id"));
    return row;
}

// Takes the next transaction id but does not store the record: the caller adds its extra fields
// and appends it to sample.transactions. The owner is copied from the offer, which is how
// rentalMine and rentalTransactionAction later match the transaction to its owner.
QJsonObject newRentalTransaction(RentalsSample &sample, const QJsonObject &offer, int renterId,
                                 const QString &renterName, const QString &status)
{
    const int id = sample.nextTransactionId++;
    return {{QStringLiteral("transaction_id"), id},
            {QStringLiteral("rental_book_id"), offer.value(QLatin1String("rental_book_id"))},
            {QStringLiteral("owner_id"), offer.value(QLatin1String("owner_id"))},
            {QStringLiteral("owner_name"), QStringLiteral("Book owner")},
            {QStringLiteral("renter_id"), renterId},
            {QStringLiteral("renter_name"), renterName},
            {QStringLiteral("status"), status},
            {QStringLiteral("created_at"), QStringLiteral("2026-12-01 10:00:00")}};
}

httpkit::HttpReply rentalMine(const RentalsSample &sample, int accountId)
{
    QJsonArray books;
    for (const QJsonObject &offer : sample.offers) {
        if (rentalIntOf(offer, QLatin1String("owner_id")) == accountId)
            books.append(offer);
    }
    QJsonArray incoming;
    QJsonArray requests;
    for (const QJsonObject &transaction : sample.transactions) {
        if (rentalIntOf(transaction, QLatin1String("owner_id")) == accountId)
            incoming.append(rentalHubRow(transaction, sample));
        if (rentalIntOf(transaction, QLatin1String("renter_id")) == accountId)
            requests.append(rentalHubRow(transaction, sample));
    }
    return ok({{QStringLiteral("books"), books},
               {QStringLiteral("incoming"), incoming},
               {QStringLiteral("requests"), requests}});
}

// The offer's fields as the form sends them; false with a message when one
// that the service needs is missing.
bool applyRentalFields(QJsonObject &offer, const QJsonObject &fields, QString &problem)
{
    // The checks all come before the first insert, so a false return leaves the offer as it was.
    // An update must therefore send title, value and rate too, even if unchanged.
    const QString title = fields.value(QLatin1String("title")).toString().trimmed();
    if (title.isEmpty()) {
        problem = QStringLiteral("Title is required");
        return false;
    }
    const double rate = fields.value(QLatin1String("daily_rental_rate")).toVariant().toDouble();
    const double value = fields.value(QLatin1String("book_value")).toVariant().toDouble();
    if (rate <= 0 || value <= 0) {
        problem = QStringLiteral("Book value and daily rate must be greater than 0");
        return false;
    }
    // Copying listed keys keeps rental_book_id, owner_id, status and cover_url out of the form's
    // reach. An absent key keeps its old value, while one sent as empty text overwrites it.
    for (const char *key : {"title", "author_name", "category", "condition", "language", "pickup_city",
                            "pickup_address", "description"}) {
        const QLatin1String name(key);
        if (fields.contains(name))
            offer.insert(name, fields.value(name).toString().trimmed());
    }
    offer.insert(QStringLiteral("book_value"), value);
    offer.insert(QStringLiteral("daily_rental_rate"), rate);
    for (const char *key : {"author_id", "stock_quantity", "edition", "publication_year"}) {
        const QLatin1String name(key);
        if (fields.contains(name))
            offer.insert(name, fields.value(name).toVariant().toInt());
    }
    return true;
}

// Create builds a local offer and appends it only once applyRentalFields accepts the fields.
// Update finds the stored offer, checks its owner, edits a copy and writes that back at the end,
// so a refused form changes no listing.
httpkit::HttpReply rentalSave(RentalsSample &sample, const SampleStore::Account &account,
                              const httpkit::HttpRequest &request, bool create)
{
    const QJsonObject fields = requestFields(request);
    QString problem;
    if (create) {
        // The id is taken before validation because the cover URL contains it, so a refused form
        // leaves a gap in the ids.
        const int id = sample.nextOfferId++;
        QJsonObject offer{{QStringLiteral("rental_book_id"), id},
                          {QStringLiteral("owner_id"), account.id},
                          {QStringLiteral("status"), QStringLiteral("available")},
                          {QStringLiteral("cover_url"), QStringLiteral("/sample-media/rental-cover/%1.jpg").arg(id)}};
        if (!applyRentalFields(offer, fields, problem))
            return fail(problem);
        // An uploaded cover goes into the map that the cover route looks in first, under the id
        // used in cover_url.
        for (const httpkit::MultipartPart &part : request.parts()) {
            if (part.name == QLatin1String("cover_image") && !part.content.isEmpty())
                sample.drawnCovers.insert(id, part.content);
        }
        sample.offers.append(offer);
        return ok({{QStringLiteral("message"), QStringLiteral("Rental listing published")},
                   {QStringLiteral("rental_book_id"), id}});
    }
    const int id = rentalIntOf(fields, QLatin1String("rental_book_id"));
    QJsonObject *offer = rentalOfferById(sample, id);
    if (!offer)
        return fail(QStringLiteral("Rental not found"), 404);
    if (rentalIntOf(*offer, QLatin1String("owner_id")) != account.id)
        return fail(QStringLiteral("You can only edit your own listings"), 403);
    QJsonObject changed = *offer;
    if (!applyRentalFields(changed, fields, problem))
        return fail(problem);
    *offer = changed;
    return ok({{QStringLiteral("message"), QStringLiteral("Rental listing updated")},
               {QStringLiteral("rental_book_id"), id}});
}

httpkit::HttpReply rentalUpdateStatus(RentalsSample &sample, const SampleStore::Account &account,
                                      const QJsonObject &fields)
{
    QJsonObject *offer = rentalOfferById(sample, rentalIntOf(fields, QLatin1String("rental_book_id")));
    if (!offer || rentalIntOf(*offer, QLatin1String("owner_id")) != account.id)
        return fail(QStringLiteral("Rental not found"), 404);
    const QString status = fields.value(QLatin1String("status")).toString();
    if (status != QLatin1String("available") && status != QLatin1String("unavailable"))
        return fail(QStringLiteral("Invalid status"));
    offer->insert(QStringLiteral("status"), status);
    return ok({{QStringLiteral("message"), QStringLiteral("Status updated")}});
}

// Approve, reject or return one of the account's incoming requests.
httpkit::HttpReply rentalTransactionAction(RentalsSample &sample, const SampleStore::Account &account,
                                           const QString &action, const QJsonObject &fields)
{
    const int id = rentalIntOf(fields, QLatin1String("transaction_id"));
    for (QJsonObject &transaction : sample.transactions) {
        if (rentalIntOf(transaction, QLatin1String("transaction_id")) != id)
            continue;
        if (rentalIntOf(transaction, QLatin1String("owner_id")) != account.id)
            return fail(QStringLiteral("You can only manage requests for your own books"), 403);
        const QString status = transaction.value(QLatin1String("status")).toString();
        // Both spellings count as waiting: addRentalRequest writes pending_approval, and the seeds
        // also hold a plain pending.
        const bool pending = status == QLatin1String("pending_approval") || status == QLatin1String("pending");
        if (action == QLatin1String("approve_request") && pending) {
            transaction.insert(QStringLiteral("status"), QStringLiteral("active"));
            return ok({{QStringLiteral("message"), QStringLiteral("Request approved. The rental is now active.")}});
        }
        if (action == QLatin1String("reject_request") && pending) {
            transaction.insert(QStringLiteral("status"), QStringLiteral("rejected"));
            return ok({{QStringLiteral("message"),
                        QStringLiteral("Request rejected. The deposit will be returned to the renter.")}});
        }
        // Needs an active rental, so the deposit is settled once: the status is returned
        // afterwards and a second call gets the refusal below.
        if (action == QLatin1String("return_rental") && status == QLatin1String("active")) {
            const QJsonObject *offer =
                rentalOfferById(sample, rentalIntOf(transaction, QLatin1String("rental_book_id")));
            // Value and rate are those of the offer now, not at the time of the request. Without
            // an offer, cost and refund are both 0; without a rate, the whole deposit is refunded.
            const double deposit = offer ? offer->value(QLatin1String("book_value")).toDouble() : 0;
            const double rate = offer ? offer->value(QLatin1String("daily_rental_rate")).toDouble() : 0;
            constexpr int kSampleDaysRented = 4;
            // The cap keeps the refund from going below 0. Offer 303 as seeded has value 400 and
            // rate 10, so 4 * 10 = 40 is charged and 360 refunded; with a value of 30 the cost
            // would be 30 and the refund 0.
            const double cost = qMin(deposit, rate * kSampleDaysRented);
            transaction.insert(QStringLiteral("status"), QStringLiteral("returned"));
            transaction.insert(QStringLiteral("days_rented"), kSampleDaysRented);
            transaction.insert(QStringLiteral("rental_cost"), cost);
            transaction.insert(QStringLiteral("refund_amount"), deposit - cost);
            return ok({{QStringLiteral("message"),
                        QStringLiteral("Book marked returned. %1 ETB refunded to the renter.").arg(deposit - cost)}});
        }
        return fail(QStringLiteral("This request cannot be changed any more"));
    }
    return fail(QStringLiteral("Request not found"), 404);
}

// Draws a receipt for a transaction that has no stored picture. With a plain QCoreApplication and
// no GUI it returns empty bytes, which the route turns into a 404.
QByteArray rentalScreenshotPicture(int transactionId)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return drawSampleCover(transactionId * 3, QStringLiteral("telebirr receipt"),
                           QStringLiteral("TX-%1").arg(transactionId), QSize(600, 900));
}

} // namespace

// Linear search, null when no offer has the id. The pointer leads into sample.offers, so do not
// keep it across an append or removal there.
QJsonObject *rentalOfferById(RentalsSample &sample, int id)
{
    for (QJsonObject &offer : sample.offers) {
        if (rentalIntOf(offer, QLatin1String("rental_book_id")) == id)
            return &offer;
    }
    return nullptr;
}

// The cast selects the non-const overload; without it this function would call itself without end.
// The search changes no offer.
const QJsonObject *rentalOfferById(const RentalsSample &sample, int id)
{
    return rentalOfferById(const_cast<RentalsSample &>(sample), id);
}

void addRentalRequest(RentalsSample &sample, const SampleStore::Account &renter, const QJsonObject &offer,
                      const QString &phone, const QByteArray &screenshot)
{
    QJsonObject transaction =
        newRentalTransaction(sample, offer, renter.id, renter.user.value(QLatin1String("full_name")).toString(),
                             QStringLiteral("pending_approval"));
    const int id = rentalIntOf(transaction, QLatin1String("transaction_id"));
    transaction.insert(QStringLiteral("contact_phone"), phone);
    transaction.insert(QStringLiteral("payment_screenshot_url"),
                       kRentalShotPrefix + QString::number(id) + QStringLiteral(".jpg"));
    // Stored under the same transaction id that the URL carries, as the screenshot route takes its
    // key from the file name. If nothing is stored, the route tries to draw a picture instead.
    if (!screenshot.isEmpty())
        sample.screenshots.insert(id, screenshot);
    sample.transactions.append(transaction);
}

// Gives rentalMine rows in several states to show. Offer ids not found in sample.offers are
// skipped silently, so a call before the offers are loaded would add nothing.
void seedRentalTransactions(RentalsSample &sample, int sampleAccountId)
{
    struct Seed {
        int offerId;
        int renterId;
        const char *renter;
        const char *status;
        const char *phone;
    };
    // Offers 303, 306 and 312 are the ones registerRentalsRoutes gives to the sample account, so
    // these rows become its incoming requests.
    const Seed seeds[] = {{303, 901, "Hana Bekele", "pending_approval", "0911000101"},
                          {306, 902, "Yonas Tadesse", "pending_approval", "0911000102"},
                          {312, 903, "Meron Haile", "pending", ""},
                          {303, 904, "Abel Girma", "active", "0911000104"},
                          {312, 905, "Liya Mekonnen", "returned", "0911000105"}};
    for (const Seed &seed : seeds) {
        const QJsonObject *offer = rentalOfferById(sample, seed.offerId);
        if (!offer)
            continue;
        QJsonObject transaction = newRentalTransaction(sample, *offer, seed.renterId, QString::fromUtf8(seed.renter),
                                                       QString::fromLatin1(seed.status));
        const int id = rentalIntOf(transaction, QLatin1String("transaction_id"));
        if (*seed.phone)
            transaction.insert(QStringLiteral("contact_phone"), QString::fromLatin1(seed.phone));
        // The third pending request came without a screenshot.
        if (qstrcmp(seed.status, "pending_approval") == 0)
            transaction.insert(QStringLiteral("payment_screenshot_url"),
                               kRentalShotPrefix + QString::number(id) + QStringLiteral(".jpg"));
        // The sums match offer 312 with value 280 and rate 12.5: six days cost 6 * 12.5 = 75,
        // which leaves 280 - 75 = 205 to refund.
        if (qstrcmp(seed.status, "returned") == 0) {
            transaction.insert(QStringLiteral("days_rented"), 6);
            transaction.insert(QStringLiteral("rental_cost"), 75);
            transaction.insert(QStringLiteral("refund_amount"), 205);
        }
        sample.transactions.append(transaction);
    }
    // The account's own requests: one waiting, one book it holds now.
    for (const auto &[offerId, status] : {std::pair{301, "pending_approval"}, std::pair{304, "active"}}) {
        if (const QJsonObject *offer = rentalOfferById(sample, offerId))
            sample.transactions.append(newRentalTransaction(
                sample, *offer, sampleAccountId, QStringLiteral("Selam Tesfaye"), QString::fromLatin1(status)));
    }
}

// Returns true once reply is filled in. On false the reply is untouched and the caller answers
// instead. The caller also makes sure that somebody is signed in.
bool handleRentalOwnerAction(RentalsSample &sample, SampleStore::Account &account, const QString &action,
                             const httpkit::HttpRequest &request, httpkit::HttpReply &reply)
{
    if (action == QLatin1String("mine") && request.method == "GET") {
        reply = rentalMine(sample, account.id);
        return true;
    }
    if (request.method != "POST")
        return false;
    if (action == QLatin1String("create") || action == QLatin1String("update")) {
        reply = rentalSave(sample, account, request, action == QLatin1String("create"));
        return true;
    }
    if (action == QLatin1String("update_status")) {
        reply = rentalUpdateStatus(sample, account, request.json());
        return true;
    }
    if (action == QLatin1String("approve_request") || action == QLatin1String("reject_request") ||
        action == QLatin1String("return_rental")) {
        reply = rentalTransactionAction(sample, account, action, request.json());
        return true;
    }
    return false;
}

void registerRentalScreenshots(SampleContext &context, std::shared_ptr<RentalsSample> sample)
{
    context.server.onPrefix(kRentalShotPrefix, [sample](const httpkit::HttpRequest &request) {
        QString key = request.path.mid(kRentalShotPrefix.size());
        key.chop(4); // ".jpg"
        const int id = key.toInt();
        // operator[] adds an empty entry for a new id, and the reference lets the drawn bytes stay
        // there for the next request. Uploaded bytes are already present and skip the drawing.
        QByteArray &bytes = sample->screenshots[id];
        if (bytes.isEmpty())
            bytes = rentalScreenshotPicture(id);
        if (bytes.isEmpty())
            return httpkit::HttpReply::text("Not found", 404);
        return httpkit::HttpReply::text(bytes, 200, "image/jpeg");
    });
}

} // namespace kiru::sample
