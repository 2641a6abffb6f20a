#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <memory>
#include <random>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

using Listing = BooksSampleData::Listing;

QString field(const Listing &listing, const char *key)
{
    const QJsonValue value = listing.json.value(QLatin1String(key));
    return value.isString() ? value.toString() : value.toVariant().toString();
}

bool flagSet(const httpkit::HttpRequest &request, const char *key)
{
    return request.queryValue(QLatin1String(key)) == QLatin1String("1");
}

double priceOf(const Listing &listing)
{
    return field(listing, "price").toDouble();
}

// The listing search: filters, then the order (a seeded shuffle when the
// user asked for no order), then the page.
bool matches(const Listing &listing, const httpkit::HttpRequest &request)
{
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    if (!search.isEmpty()) {
        const QString haystack = field(listing, "title") + QLatin1Char(' ') + field(listing, "author_name") +
                                 QLatin1Char(' ') + field(listing, "category") + QLatin1Char(' ') +
                                 field(listing, "description");
        if (!haystack.contains(search, Qt::CaseInsensitive))
            return false;
    }
    const QString category = request.queryValue(QStringLiteral("category"));
    if (!category.isEmpty() && field(listing, "category").compare(category, Qt::CaseInsensitive) != 0)
        return false;
    const QString author = request.queryValue(QStringLiteral("author"));
    if (!author.isEmpty() && !field(listing, "author_name").contains(author, Qt::CaseInsensitive))
        return false;
    const QString city = request.queryValue(QStringLiteral("city"));
    if (!city.isEmpty() && field(listing, "location_city").compare(city, Qt::CaseInsensitive) != 0)
        return false;
    const int sellerId = request.queryValue(QStringLiteral("seller_id")).toInt();
    if (sellerId > 0 && listing.json.value(QLatin1String("seller_id")).toInt() != sellerId)
        return false;
    const int excludeId = request.queryValue(QStringLiteral("exclude_id")).toInt();
    if (excludeId > 0 && listing.json.value(QLatin1String("book_id")).toInt() == excludeId)
        return false;
    if (flagSet(request, "featured") && !listing.json.value(QLatin1String("is_featured")).toBool())
        return false;
    if (flagSet(request, "rare") && listing.json.value(QLatin1String("is_rare")).toInt() == 0)
        return false;
    const int edition = request.queryValue(QStringLiteral("edition")).toInt();
    if (edition > 0 && field(listing, "edition").toInt() != edition)
        return false;
    const double minPrice = request.queryValue(QStringLiteral("min_price")).toDouble();
    if (minPrice > 0 && priceOf(listing) < minPrice)
        return false;
    const double maxPrice = request.queryValue(QStringLiteral("max_price")).toDouble();
    if (maxPrice > 0 && priceOf(listing) > maxPrice)
        return false;
    return true;
}

void order(QList<const Listing *> &found, const httpkit::HttpRequest &request)
{
    const QString sort = request.queryValue(QStringLiteral("sort"));
    const auto by = [&found](auto key) { std::stable_sort(found.begin(), found.end(), key); };
    if (sort == QLatin1String("oldest"))
        by([](const Listing *a, const Listing *b) { return a->createdAt < b->createdAt; });
    else if (sort == QLatin1String("price_low"))
        by([](const Listing *a, const Listing *b) { return priceOf(*a) < priceOf(*b); });
    else if (sort == QLatin1String("price_high"))
        by([](const Listing *a, const Listing *b) { return priceOf(*a) > priceOf(*b); });
    else if (sort == QLatin1String("views"))
        by([](const Listing *a, const Listing *b) { return a->views > b->views; });
    else if (sort.isEmpty() && request.queryValue(QStringLiteral("search")).isEmpty() &&
             request.queryValue(QStringLiteral("seed")).toUInt() > 0) {
        // The same seed gives the same order on every page of one search.
        std::mt19937 random(request.queryValue(QStringLiteral("seed")).toUInt());
        std::shuffle(found.begin(), found.end(), random);
    } else {
        by([](const Listing *a, const Listing *b) { return a->createdAt > b->createdAt; });
    }
}

// Contact details go only to signed-in readers.
QJsonObject visibleListing(const Listing &listing, bool signedIn)
{
    QJsonObject json = listing.json;
    if (!signedIn) {
        json.remove(QStringLiteral("seller_phone"));
        json.remove(QStringLiteral("seller_email"));
        json.remove(QStringLiteral("seller_address"));
    }
    return json;
}

} // namespace

void registerBooksRoutes(SampleContext &context)
{
    auto data = std::make_shared<const BooksSampleData>(context.options.listings, context.options.coverSize);
    SampleStore &store = context.store;

    context.server.on(QStringLiteral("/api/books.php"), [data, &store](const httpkit::HttpRequest &request) {
        QList<const Listing *> found;
        for (const Listing &listing : data->listings()) {
            if (matches(listing, request))
                found.append(&listing);
        }
        order(found, request);
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        const int limit = std::clamp(request.queryValue(QStringLiteral("limit")).toInt(), 1, 50);
        const bool signedIn = store.signedIn(request) != nullptr;
        QJsonArray books;
        for (qsizetype i = qsizetype(page - 1) * limit; i < found.size() && books.size() < limit; ++i)
            books.append(visibleListing(*found[i], signedIn));
        return ok({{QStringLiteral("books"), books},
                   {QStringLiteral("total"), static_cast<int>(found.size())},
                   {QStringLiteral("page"), page}});
    });

    context.server.on(QStringLiteral("/api/get_book_details.php"), [data, &store](const httpkit::HttpRequest &request) {
        const Listing *listing = data->listing(request.queryValue(QStringLiteral("id")).toInt());
        if (!listing)
            return fail(QStringLiteral("Book not found"), 404);
        return ok({{QStringLiteral("book"), visibleListing(*listing, store.signedIn(request) != nullptr)}});
    });

    context.server.on(QStringLiteral("/api/express-interest.php"), [data, &store](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in to contact the seller."), 401);
        const QJsonObject body = request.json();
        const Listing *listing = data->listing(body.value(QLatin1String("book_id")).toVariant().toInt());
        if (!listing)
            return fail(QStringLiteral("Book not found"), 404);
        if (listing->json.value(QLatin1String("seller_id")).toInt() == account->id)
            return fail(QStringLiteral("This is your own listing."));
        if (!store.addInterest(account->id, listing->json.value(QLatin1String("book_id")).toInt()))
            return fail(QStringLiteral("You have already expressed interest in this book."), 409);
        return ok({{QStringLiteral("message"),
                    QStringLiteral("Interest sent! %1 will be in touch.")
                        .arg(field(*listing, "seller_name").replace(QLatin1String("&amp;"), QLatin1String("&")))}});
    });

    context.server.on(QStringLiteral("/protected_uploads.php"), [data](const httpkit::HttpRequest &request) {
        const QByteArray image = data->image(request.queryValue(QStringLiteral("file")));
        if (image.isEmpty())
            return fail(QStringLiteral("File not found"), 404);
        return httpkit::HttpReply::text(image, 200, "image/jpeg");
    });
}

} // namespace kiru::sample
