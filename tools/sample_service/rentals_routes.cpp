/*
 * Sets up the renter's side of the sample book rental API: listing offers, showing one, taking a
 * request and serving covers. registerRentalsRoutes fills one RentalsSample with fixed offers and
 * then transactions, and its handlers share that object through a shared_ptr, so a change made by
 * one call is seen by the next. Browsing works without signing in, while requests and owner
 * actions need an account. Owner actions go on to handleRentalOwnerAction, and
 * registerRentalScreenshots adds the screenshot route over the same state.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <memory>

#include "books_sample_data.h"
#include "rentals_sample.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The rows of kRentalSeeds fill this by position, so a change in the field order must be made in
// each row as well.
struct RentalSeed {
    const char *title;
    const char *author;
    const char *category;
    const char *condition;
    double bookValue;
    double dailyRate; // 0: no rate
    const char *city;
    const char *address;
};

// Fifteen offers; the third, sixth and twelfth belong to the sample account
// (the sixth is not available now) and the first was already requested by it.
const RentalSeed kRentalSeeds[] = {
    {"Fiqir Eske Meqabir", "Haddis Alemayehu", "Fiction", "good", 500, 15, "Addis Ababa", "Bole, near Edna Mall"},
    {"Oromay", "Bealu Girma", "Fiction", "like_new", 350, 12.4, "Addis Ababa", "Piassa"},
    {"Dertogada", "Yismake Worku", "Thriller", "good", 400, 10, "Adama", ""},
    {"Kadmas Bashager", "Bealu Girma", "Fiction", "acceptable", 250, 8, "Hawassa", "Piazza Road"},
    {"Emegua", "Sebhat Gebre-Egziabher", "Literature", "new", 600, 20, "Bahir Dar", "Kebele 14"},
    {"Yeburqa Zimita", "Tsegaye Gebre-Medhin", "Poetry", "good", 300, 9, "Addis Ababa", "Kazanchis"},
    {"Ye Ethiopia Tarik", "Tekle Tsadik Mekuria", "History", "poor", 450, 0, "Gondar", "Fasil Ghebbi area"},
    {"Alemnew Mamo Tales", "Alemnew Mamo", "Children", "good", 150, 5, "Dire Dawa", "Kezira"},
    {"Lelasew", "Adam Reta", "Literature", "like_new", 380, 11, "Mekelle", ""},
    {"Gracha Kachiloch", "Adam Reta", "Literature", "good", 320, 10, "Addis Ababa", "Sarbet"},
    {"Tobiya", "Afawarq Gabra Iyasus", "Classics", "acceptable", 200, 6, "Jimma", "Merkato"},
    {"Ethiopian Cooking", "Mesfin Abebe", "Cooking", "new", 280, 12.5, "Adama", "Posta Bet"},
    {"Amharic Grammar", "Baye Yimam", "Education", "good", 220, 6, "Addis Ababa", "Arat Kilo"},
    {"The Coffee Ceremony", "Hiwot Teffera", "Culture", "like_new", 260, 8, "Hawassa", ""},
    {"Abyssinian Chronicles", "Moses Isegawa", "History", "good", 420, 14, "Bahir Dar", "Lake side"},
};

// Zero-based positions in kRentalSeeds. With ids counted from kRentalFirstId they stand for offers
// 303, 306 and 312, which seedRentalTransactions names by number, so moving a seed row or changing
// this list means changing the ids there too.
constexpr int kRentalOwnedIndexes[] = {2, 5, 11};
constexpr int kRentalUnavailableIndex = 5;
constexpr int kRentalRequestedIndex = 0;
// Ids follow the seed order, so the fifteen offers get 301 to 315 and the first new listing gets
// 316.
constexpr int kRentalFirstId = 301;

QJsonObject rentalPaymentInfo()
{
    return {{QStringLiteral("bank_name"), QStringLiteral("Commercial Bank of Ethiopia")},
            {QStringLiteral("account_name"), QStringLiteral("Kiru Rentals Escrow")},
            {QStringLiteral("account_number"), QStringLiteral("1000987654321")},
            {QStringLiteral("mobile_money"), QJsonObject{{QStringLiteral("telebirr"), QStringLiteral("0911556677")},
                                                         {QStringLiteral("m_pesa"), QStringLiteral("0700765432")}}}};
}

// Turns a seed into the JSON object that is both stored and sent to clients. A rate of 0 leaves
// daily_rental_rate out altogether, as for offer 307, and ids divisible by 4 (304, 308, 312) get
// is_verified_author.
QJsonObject rentalOffer(const RentalSeed &seed, int id, int ownerId)
{
    QJsonObject offer{{QStringLiteral("rental_book_id"), id},
                      {QStringLiteral("owner_id"), ownerId},
                      {QStringLiteral("title"), QString::fromUtf8(seed.title)},
                      {QStringLiteral("author_name"), QString::fromUtf8(seed.author)},
                      {QStringLiteral("category"), QString::fromUtf8(seed.category)},
                      {QStringLiteral("condition"), QString::fromUtf8(seed.condition)},
                      {QStringLiteral("language"), QStringLiteral("Amharic")},
                      {QStringLiteral("book_value"), seed.bookValue},
                      {QStringLiteral("pickup_city"), QString::fromUtf8(seed.city)},
                      {QStringLiteral("pickup_address"), QString::fromUtf8(seed.address)},
                      {QStringLiteral("stock_quantity"), 1},
                      {QStringLiteral("status"), QStringLiteral("available")},
                      {QStringLiteral("cover_url"), QStringLiteral("/sample-media/rental-cover/%1.jpg").arg(id)},
                      {QStringLiteral("description"),
                       QStringLiteral("A well kept copy of %1, ready for pickup. Please handle it with care and "
                                      "return it on time.")
                           .arg(QString::fromUtf8(seed.title))}};
    if (seed.dailyRate > 0)
        offer.insert(QStringLiteral("daily_rental_rate"), seed.dailyRate);
    if (id % 4 == 0)
        offer.insert(QStringLiteral("is_verified_author"), 1);
    return offer;
}

httpkit::HttpReply rentalDetail(const RentalsSample &sample, const SampleStore::Account *account, int id)
{
    const QJsonObject *offer = rentalOfferById(sample, id);
    if (!offer)
        return fail(QStringLiteral("Rental not found"), 404);
    // The account is null for a visitor who is not signed in, so it is tested before its id is
    // read; such a visitor is not the owner.
    const bool owner = account && offer->value(QLatin1String("owner_id")).toInt() == account->id;
    // A default QJsonValue is null, so my_rental is sent as null unless the account has this offer
    // in its requested set.
    QJsonValue myRental;
    if (account && sample.requested.value(account->id).contains(id))
        myRental = QJsonObject{{QStringLiteral("status"), QStringLiteral("pending_approval")}};
    return ok({{QStringLiteral("item"), *offer},
               {QStringLiteral("is_owner"), owner},
               {QStringLiteral("my_rental"), myRental},
               {QStringLiteral("payment_info"), rentalPaymentInfo()}});
}

// The checks come before the first change to the state, so a refused request can be sent again
// once corrected. An id that is not a number ends in the same 404 as an unknown one.
httpkit::HttpReply rentalRequest(RentalsSample &sample, const SampleStore::Account &account,
                                 const httpkit::HttpRequest &request)
{
    bool idOk = false;
    const int id = request.field(QStringLiteral("rental_book_id")).toInt(&idOk);
    const QJsonObject *offer = idOk ? rentalOfferById(sample, id) : nullptr;
    if (!offer)
        return fail(QStringLiteral("Rental not found"), 404);
    if (offer->value(QLatin1String("owner_id")).toInt() == account.id)
        return fail(QStringLiteral("You cannot rent your own listing."));
    const QString phone = request.field(QStringLiteral("contact_phone")).trimmed();
    if (phone.isEmpty())
        return fail(QStringLiteral("Contact phone is required"));
    // Counted after trimming: 20 characters pass, 21 are refused.
    if (phone.size() > 20)
        return fail(QStringLiteral("Contact phone is too long"));
    if (request.field(QStringLiteral("payment_reference")).trimmed().isEmpty())
        return fail(QStringLiteral("Payment reference is required"));
    bool hasScreenshot = false;
    for (const httpkit::MultipartPart &part : request.parts())
        hasScreenshot = hasScreenshot || (part.name == QLatin1String("payment_screenshot") && !part.content.isEmpty());
    if (!hasScreenshot)
        return fail(QStringLiteral("Payment screenshot is required"));
    if (sample.requested.value(account.id).contains(id))
        return fail(QStringLiteral("You already requested this book."));
    // Marks the offer for this account, which makes the check above refuse a second request and
    // rentalDetail report a pending one. The offer pointer stays usable below, since nothing here
    // appends to sample.offers.
    sample.requested[account.id].insert(id);
    QByteArray screenshot;
    for (const httpkit::MultipartPart &part : request.parts()) {
        if (part.name == QLatin1String("payment_screenshot"))
            screenshot = part.content;
    }
    addRentalRequest(sample, account, *offer, phone, screenshot);
    return ok(
        {{QStringLiteral("message"), QStringLiteral("Rental request sent. The owner will review your deposit.")}});
}

} // namespace

// Call once the store has its accounts, since the sample account's id decides who owns the seeded
// listings. The main handler keeps a reference to the store, which must outlive the server's
// routes, while the rental state is kept alive by the shared_ptr copies in the handlers.
void registerRentalsRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto sample = std::make_shared<RentalsSample>();
    SampleStore::Account *owner = store.accountByEmail(QString::fromLatin1(SampleStore::kSampleEmail));
    const int sampleAccountId = owner ? owner->id : 1;
    int index = 0;
    for (const RentalSeed &seed : kRentalSeeds) {
        const int id = kRentalFirstId + index;
        const bool owned = std::find(std::begin(kRentalOwnedIndexes), std::end(kRentalOwnedIndexes), index) !=
                           std::end(kRentalOwnedIndexes);
        // Listings outside the owned positions get made-up owner ids of 900 plus the index, so
        // offer 301 belongs to 900 and offer 304 to 903.
        QJsonObject offer = rentalOffer(seed, id, owned ? sampleAccountId : 900 + index);
        if (index == kRentalUnavailableIndex)
            offer.insert(QStringLiteral("status"), QStringLiteral("unavailable"));
        sample->offers.append(offer);
        if (index == kRentalRequestedIndex)
            sample->requested[sampleAccountId].insert(id);
        ++index;
    }
    sample->nextOfferId = kRentalFirstId + index;
    // Must follow the loop above, because it looks up the offers by id.
    seedRentalTransactions(*sample, sampleAccountId);

    context.server.on(QStringLiteral("/api/rentals-api.php"), [&store, sample](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        const QString action = request.queryValue(QStringLiteral("action"));
        // A GET without an action is open to visitors: with an id it returns one offer, without
        // one the whole list. An id that is no number becomes 0, which no offer has, and gives
        // 404.
        if (request.method == "GET" && action.isEmpty()) {
            const QString id = request.queryValue(QStringLiteral("id"));
            if (!id.isEmpty())
                return rentalDetail(*sample, account, id.toInt());
            QJsonArray rows;
            for (const QJsonObject &offer : sample->offers)
                rows.append(offer);
            return ok({{QStringLiteral("items"), rows}});
        }
        if (action == QLatin1String("request") && request.method == "POST") {
            if (!account)
                return fail(QStringLiteral("Please sign in to request a rental."), 401);
            return rentalRequest(*sample, *account, request);
        }
        httpkit::HttpReply reply;
        // The owner actions run only with an account, and a false result falls through to "Unknown
        // action". A visitor who names an action gets 401 whether or not that action exists.
        if (account && handleRentalOwnerAction(*sample, *account, action, request, reply))
            return reply;
        if (!account && !action.isEmpty())
            return fail(QStringLiteral("Please sign in."), 401);
        return fail(QStringLiteral("Unknown action"));
    });

    registerRentalScreenshots(context, sample);
    const QSize coverSize = context.options.coverSize;
    const QString coverPrefix = QStringLiteral("/sample-media/rental-cover/");
    context.server.onPrefix(coverPrefix, [sample, coverSize, coverPrefix](const httpkit::HttpRequest &request) {
        QString key = request.path.mid(coverPrefix.size());
        // The path after the prefix is taken as an id plus four characters, so 303.jpg becomes
        // 303.
        key.chop(4); // ".jpg"
        const int id = key.toInt();
        const QJsonObject *offer = rentalOfferById(*sample, id);
        if (!offer)
            return httpkit::HttpReply::text("Not found", 404);
        // The reference points at the stored entry, so a cover drawn here is kept and served again
        // next time. A cover uploaded with a new listing is already there and is sent as it is.
        // Without a GUI application nothing is drawn, and an empty entry gives 404.
        QByteArray &bytes = sample->drawnCovers[id];
        if (bytes.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            bytes = drawSampleCover(id * 7, offer->value(QLatin1String("title")).toString(),
                                    offer->value(QLatin1String("author_name")).toString(), coverSize);
        if (bytes.isEmpty())
            return httpkit::HttpReply::text("Not found", 404);
        return httpkit::HttpReply::text(bytes, 200, "image/jpeg");
    });
}

} // namespace kiru::sample
