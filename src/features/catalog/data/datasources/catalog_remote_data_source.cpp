/*
 * Talks to the catalogue's web service and turns its replies into entities. The operations share
 * one path: build a query that names the `action`, send it through the client, let
 * `catalogSuccessfulMap` reject an unsuccessful reply, then read the values wanted. Except for the
 * catalogue list, whose path the caller supplies, they use one fixed address path and differ by
 * `action`, which stays in the query even for a post. Nothing is caught here, so an exception ends
 * the operation and reaches whoever awaits the task.
 */
#include "features/catalog/data/datasources/catalog_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"

namespace kiru {

namespace {

const QString kCatalogPagesPath = QStringLiteral("/api/app-pages-api.php");

// The error text of a reply: `message`, else `error`, else the fallback.
QString catalogReplyError(const QJsonObject &map, const QString &fallback)
{
    // The first key that is neither missing nor null wins, even with an empty text, so an empty
    // `message` still hides a filled `error`.
    for (const char *key : {"message", "error"}) {
        const QJsonValue value = map.value(QLatin1String(key));
        if (!value.isNull() && !value.isUndefined())
            return asText(value);
    }
    return fallback;
}

// The reply as a map when its `success` is the JSON true; else throws its
// error text.
QJsonObject catalogSuccessfulMap(const ApiResponse &response)
{
    QJsonObject map = ApiClient::asMap(response);
    // Success is judged by the body, so the status code passed on is simply the reply's own and
    // need not be an error code.
    if (!isSuccessful(map))
        throw AppException(catalogReplyError(map, requestFailedText()), response.statusCode);
    return map;
}

// Starts the query of an operation; callers append their own entries after `action`.
KeyValues catalogAction(const char *action)
{
    return {{QStringLiteral("action"), QString::fromLatin1(action)}};
}

// A text of a body: never null, so it travels as "" rather than null.
QString catalogBodyText(const QString &text)
{
    // A default `QString()` is empty too but counts as null, which is why the replacement is built
    // from a literal.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// A value that is missing or not a list gives no items rather than an error, because
// `catalogRowList` returns no rows for it.
QList<CatalogItemEntity> catalogItems(const QJsonValue &value)
{
    QList<CatalogItemEntity> items;
    for (const QJsonObject &row : catalogRowList(value))
        items.append(parseCatalogItem(row));
    return items;
}

} // namespace

CatalogRemoteDataSourceImpl::CatalogRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

KeyValues CatalogRemoteDataSourceImpl::listQuery(const QString &action, const KeyValues &query)
{
    KeyValues parameters{{QStringLiteral("action"), action}};
    for (const auto &entry : query) {
        // The value is replaced in place, so `action` stays first and occurs once. With the action
        // "a" and the entries limit=5, action=b the result is action=b, limit=5. If the entries
        // hold several actions the last one counts; other repeated keys are all kept.
        if (entry.first == QLatin1String("action"))
            parameters.first().second = entry.second;
        else
            parameters.append(entry);
    }
    return parameters;
}

// All eleven keys are sent every time. The two texts that may be empty travel as "" instead of
// being left out, unlike the optional ones of `newReleaseOrderBody`.
KeyValues CatalogRemoteDataSourceImpl::buyerRequestBody(const BuyerRequestParams &params)
{
    // The price as a double, so it always travels with a fraction ("500.0").
    return {{QStringLiteral("title"), params.title},
            {QStringLiteral("author_name"), params.authorName},
            {QStringLiteral("category"), params.category},
            {QStringLiteral("max_price"), QVariant(params.maxPrice)},
            {QStringLiteral("location_city"), params.locationCity},
            {QStringLiteral("location_area"), catalogBodyText(params.locationArea)},
            {QStringLiteral("condition_preference"), params.conditionPreference},
            {QStringLiteral("expires_days"), QVariant(params.expiresDays)},
            {QStringLiteral("language"), params.language},
            {QStringLiteral("description"), catalogBodyText(params.description)},
            {QStringLiteral("is_negotiable"), QVariant(params.isNegotiable)}};
}

KeyValues CatalogRemoteDataSourceImpl::newReleaseOrderBody(const NewReleaseOrderParams &params)
{
    KeyValues body{{QStringLiteral("new_released_id"), QVariant(params.newReleasedId)},
                   {QStringLiteral("delivery_name"), params.deliveryName},
                   {QStringLiteral("delivery_phone"), params.deliveryPhone},
                   {QStringLiteral("delivery_city"), params.deliveryCity},
                   {QStringLiteral("delivery_address"), params.deliveryAddress}};
    // The optional texts are added only when filled, so the body has five to seven keys and the
    // service never gets an empty e-mail or instruction from here.
    if (!params.deliveryEmail.isEmpty())
        body.append({QStringLiteral("delivery_email"), params.deliveryEmail});
    if (!params.specialInstructions.isEmpty())
        body.append({QStringLiteral("special_instructions"), params.specialInstructions});
    return body;
}

// The arguments are taken by value because this is a coroutine: they live in its frame, whereas a
// reference could dangle once the caller has moved on during the `co_await`. The same holds for
// the other operations that take texts or parameter structs.
QCoro::Task<QList<CatalogItemEntity>> CatalogRemoteDataSourceImpl::getCatalogList(QString action, QString path,
                                                                                  KeyValues query)
{
    const KeyValues parameters = listQuery(action, query);
    const ApiResponse response = co_await m_client->get(path, parameters);
    const QJsonObject map = catalogSuccessfulMap(response);
    co_return catalogItems(map.value(QLatin1String("items")));
}

QCoro::Task<QList<AuthorListItemEntity>> CatalogRemoteDataSourceImpl::getAuthors(int limit,
                                                                                 std::optional<QString> search)
{
    KeyValues query = catalogAction("authors");
    query.append({QStringLiteral("limit"), QString::number(limit)});
    // The search is trimmed, so "  poem " is sent as "poem", and a blank one leaves the key out,
    // which makes it the same request as no search at all.
    if (search && !search->trimmed().isEmpty())
        query.append({QStringLiteral("search"), search->trimmed()});
    const ApiResponse response = co_await m_client->get(kCatalogPagesPath, query);
    const QJsonObject map = catalogSuccessfulMap(response);
    QList<AuthorListItemEntity> authors;
    for (const QJsonObject &row : catalogRowList(map.value(QLatin1String("items"))))
        authors.append(AuthorListItemEntity::fromJson(row));
    co_return authors;
}

QCoro::Task<AuthorDetailEntity> CatalogRemoteDataSourceImpl::getAuthorDetail(int authorId)
{
    // This is the same action as the author directory; the `author_id` entry is what sets the two
    // requests apart.
    KeyValues query = catalogAction("authors");
    query.append({QStringLiteral("author_id"), QString::number(authorId)});
    const ApiResponse response = co_await m_client->get(kCatalogPagesPath, query);
    const QJsonObject map = catalogSuccessfulMap(response);
    const QJsonValue author = map.value(QLatin1String("author"));
    QJsonValue books = map.value(QLatin1String("books"));
    // `items` is read only when `books` is missing or null. An empty `books` list is an answer in
    // itself and stays empty.
    if (books.isNull() || books.isUndefined())
        books = map.value(QLatin1String("items"));
    // Without an author object the page is still built, from an empty map: `fromJson` then falls
    // back to the name "Author" and the number of books.
    co_return AuthorDetailEntity::fromJson(author.isObject() ? author.toObject() : QJsonObject(), catalogItems(books));
}

QCoro::Task<> CatalogRemoteDataSourceImpl::createBuyerRequest(BuyerRequestParams params)
{
    const KeyValues body = buyerRequestBody(params);
    const KeyValues query = catalogAction("create_buyer_request");
    const ApiResponse response = co_await m_client->post(kCatalogPagesPath, body, query);
    // The map is not needed; the call is made because it throws when the reply does not report
    // success.
    catalogSuccessfulMap(response);
}

QCoro::Task<QList<DealEntity>> CatalogRemoteDataSourceImpl::getDeals()
{
    const KeyValues query = catalogAction("deals");
    const ApiResponse response = co_await m_client->get(kCatalogPagesPath, query);
    const QJsonObject map = catalogSuccessfulMap(response);
    QList<DealEntity> deals;
    for (const QJsonObject &row : catalogRowList(map.value(QLatin1String("items"))))
        deals.append(DealEntity::fromJson(row));
    co_return deals;
}

QCoro::Task<> CatalogRemoteDataSourceImpl::updateDealStatus(int dealId, QString status)
{
    // The deal and its new status travel in the body, the action in the query. The status is sent
    // as given, so the caller chooses a value the service knows.
    const KeyValues body{{QStringLiteral("deal_id"), QVariant(dealId)}, {QStringLiteral("status"), status}};
    const KeyValues query = catalogAction("update_deal_status");
    const ApiResponse response = co_await m_client->post(kCatalogPagesPath, body, query);
    catalogSuccessfulMap(response);
}

QCoro::Task<NewReleasedEntity> CatalogRemoteDataSourceImpl::getNewReleased(int id)
{
    KeyValues query = catalogAction("new_released");
    query.append({QStringLiteral("id"), id});
    const ApiResponse response = co_await m_client->get(kCatalogPagesPath, query);
    const QJsonObject map = catalogSuccessfulMap(response);
    const QJsonValue item = map.value(QLatin1String("item"));
    // Here a successful reply without an item object is an error, since there is no release to
    // show, while the list operations treat missing rows as an empty list.
    if (!item.isObject())
        throw AppException(QStringLiteral("Not found"), response.statusCode);
    co_return NewReleasedEntity::fromJson(item.toObject());
}

QCoro::Task<int> CatalogRemoteDataSourceImpl::placeNewReleaseOrder(NewReleaseOrderParams params)
{
    const KeyValues body = newReleaseOrderBody(params);
    const KeyValues query = catalogAction("place_new_release_order");
    const ApiResponse response = co_await m_client->post(kCatalogPagesPath, body, query);
    const QJsonObject map = catalogSuccessfulMap(response);
    // A reply can report success and still fail here: an id that is missing, unreadable, 0 or
    // negative throws, so a caller that gets a value can rely on it being above 0. The reply's own
    // text is preferred for the error, the fixed one is the last resort.
    const std::optional<int> orderId = asInt(map.value(QLatin1String("order_id")));
    if (!orderId || *orderId <= 0)
        throw AppException(catalogReplyError(map, QStringLiteral("Missing order_id in response")), response.statusCode);
    co_return *orderId;
}

} // namespace kiru
