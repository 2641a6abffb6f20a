/*
 * Talks to the web service about used books: it lists them, reads one and sends a buyer's
 * interest. Each request runs the same way, from parameters through the client to a checked JSON
 * object, which is then turned into a model or a message. Building the list parameters and reading
 * a list page are separate functions that need no network.
 */
#include "features/books/data/datasources/books_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/network/request_error.h"
#include "core/utils/json_parse.h"
#include "core/utils/optional_values.h"

namespace kiru {

namespace {

const QString kBooksPath = QStringLiteral("/api/books.php");
const QString kDetailsPath = QStringLiteral("/api/get_book_details.php");
const QString kInterestPath = QStringLiteral("/api/express-interest.php");

// An empty text counts the same as a missing one, so a cleared search field sends no filter.
bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

BooksRemoteDataSourceImpl::BooksRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

// Adds a filter only when it is set, while page and limit are sent with each request. A query for
// page 2 with just the city "Oslo" gives city, page=2 and limit=20.
KeyValues BooksRemoteDataSourceImpl::booksQueryParameters(const BooksQuery &query)
{
    KeyValues params;
    if (hasText(query.search))
        params.append({QStringLiteral("search"), *query.search});
    if (hasText(query.category))
        params.append({QStringLiteral("category"), *query.category});
    if (hasText(query.author))
        params.append({QStringLiteral("author"), *query.author});
    if (isPositive(query.sellerId))
        params.append({QStringLiteral("seller_id"), *query.sellerId});
    if (isPositive(query.excludeId))
        params.append({QStringLiteral("exclude_id"), *query.excludeId});
    // A false flag is left out and not sent as 0, so it means no filter, not "books that are not
    // featured".
    if (query.featured)
        params.append({QStringLiteral("featured"), QStringLiteral("1")});
    if (query.rare)
        params.append({QStringLiteral("rare"), QStringLiteral("1")});
    if (isPositive(query.edition))
        params.append({QStringLiteral("edition"), *query.edition});
    if (isPositive(query.minPrice))
        params.append({QStringLiteral("min_price"), *query.minPrice});
    if (isPositive(query.maxPrice))
        params.append({QStringLiteral("max_price"), *query.maxPrice});
    if (hasText(query.city))
        params.append({QStringLiteral("city"), *query.city});
    if (hasText(query.sort))
        params.append({QStringLiteral("sort"), *query.sort});
    if (isPositive(query.seed))
        params.append({QStringLiteral("seed"), *query.seed});
    params.append({QStringLiteral("page"), query.page});
    // The seller strip of the detail page asks for a short page.
    const bool sellerStrip = query.sellerId.has_value() && query.excludeId.has_value();
    // Having both a seller and a book to leave out is what marks the strip; it gets 8 rows, other
    // lists 20.
    params.append({QStringLiteral("limit"), sellerStrip ? 8 : 20});
    return params;
}

QCoro::Task<BooksListModel> BooksRemoteDataSourceImpl::getBooks(BooksQuery query)
{
    const KeyValues params = booksQueryParameters(query);
    const ApiResponse response = co_await m_client->get(kBooksPath, params);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load books"));
    co_return parseBooksPage(map);
}

BooksListModel BooksRemoteDataSourceImpl::parseBooksPage(const QJsonObject &map)
{
    // The rows are taken from "books" when that key holds something other than null, else from
    // "data". An empty "books" array still counts as present, so it gives an empty page without a
    // look at "data".
    const QJsonValue books = map.value(QLatin1String("books"));
    const bool hasBooks = !books.isUndefined() && !books.isNull();
    const QJsonArray rows = objectList(map, hasBooks ? QLatin1String("books") : QLatin1String("data"));

    BooksListModel page;
    page.books.reserve(rows.size());
    for (const QJsonValue row : rows)
        page.books.append(BookModel::fromJson(row.toObject()));
    // Without a readable total the number of rows on this page stands in, so a reply with 20 rows
    // reports 20 even if further pages exist.
    page.total = asInt(map.value(QLatin1String("total"))).value_or(static_cast<int>(page.books.size()));
    return page;
}

QCoro::Task<BookModel> BooksRemoteDataSourceImpl::getBookDetails(int id)
{
    const KeyValues params{{QStringLiteral("id"), id}};
    const ApiResponse response = co_await m_client->get(kDetailsPath, params);
    const QString notFound = QStringLiteral("Book not found");
    const QJsonObject map = successfulMap(response, notFound);
    const QJsonValue book = map.value(QLatin1String("book"));
    // A reply can pass the success check and still carry no book. That is reported as not found,
    // with the service's own message where there is one; a "book" of another type than an object
    // is treated as a malformed reply.
    if (book.isUndefined() || book.isNull())
        throw AppException(replyMessage(map, notFound));
    if (!book.isObject())
        throwUnexpectedReply();
    co_return BookModel::fromJson(book.toObject());
}

// The parameters are taken by value, so they live in the coroutine frame and not with the caller.
QCoro::Task<QString> BooksRemoteDataSourceImpl::expressInterest(ExpressInterestParams params)
{
    KeyValues body{{QStringLiteral("book_id"), params.bookId}, {QStringLiteral("message"), params.message}};
    // The price key is left out when the buyer made no offer, so the service can tell that from an
    // offer of 0.
    if (params.offeredPrice)
        body.append({QStringLiteral("offered_price"), *params.offeredPrice});
    const JsonBody json(body);
    const ApiResponse response = co_await m_client->post(kInterestPath, json);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to express interest"));
    // The service's message is preferred; the fixed text is the fallback.
    co_return replyMessage(map, QStringLiteral("Interest expressed successfully! The seller will be notified."));
}

} // namespace kiru
