/*
 * Asks the catalogue endpoint for lists, single resources, profiles and directories and turns the
 * replies into domain values. A public call builds a query around an action name and sends it
 * through `fetch`, or through `fetchUnlessGone` where a 404 is an ordinary answer. It then checks
 * `enabled` and parses the rows, which pass through checks of their ids before they reach a list.
 * The coroutines hold a shared pointer to the repository while they wait, so it must already be
 * owned by a `shared_ptr` when one of them is called.
 */
#include "features/public_resources/data/public_resources_repository.h"

#include <QJsonArray>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/network/api_client.h"
#include "core/network/request_error.h"
#include "core/utils/json_parse.h"

namespace kiru {

namespace {

const QString kPublicResourcesPath = QStringLiteral("/api/public-resources.php");

// Only a JSON `true` passes. The number 1, the text "true" and a missing key all count as false.
bool isExactlyTrue(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

// The JSON objects of a reply value that should be a list.
QList<QJsonObject> rowsOf(const QJsonValue &value)
{
    // A value that is no array gives an empty list, and entries that are no objects are skipped:
    // two objects with a number between them give two rows.
    QList<QJsonObject> rows;
    if (!value.isArray())
        return rows;
    const QJsonArray array = value.toArray();
    for (const auto &row : array) {
        if (row.isObject())
            rows.append(row.toObject());
    }
    return rows;
}

// `actionQuery("detail", 7)` gives action=detail and id=7; without an id the action stands alone.
KeyValues actionQuery(const char *action, std::optional<int> id = std::nullopt)
{
    KeyValues query{{QStringLiteral("action"), QString::fromLatin1(action)}};
    if (id)
        query.append({QStringLiteral("id"), QString::number(*id)});
    return query;
}

} // namespace

PublicResourcesRepositoryImpl::PublicResourcesRepositoryImpl(QUrl baseUrl, PublicJsonClient::Options options)
    : m_client(std::move(baseUrl), options)
{
}

std::shared_ptr<PublicResourcesRepositoryImpl> PublicResourcesRepositoryImpl::forApp()
{
    // Only the base URL is taken from the registered `ApiClient`; the requests go through the
    // repository's own `m_client`.
    return std::make_shared<PublicResourcesRepositoryImpl>(appServices().get<ApiClient>()->baseUrl());
}

QCoro::Task<QJsonObject> PublicResourcesRepositoryImpl::fetch(KeyValues query)
{
    // Kept in the coroutine frame so that `m_client` survives the wait even when the page drops
    // its pointer meanwhile.
    auto self = shared_from_this();
    const QJsonObject reply = co_await m_client.get(kPublicResourcesPath, std::move(query));
    if (!isExactlyTrue(reply.value(QLatin1String("success"))))
        throw FormatError(QStringLiteral("The public catalog is unavailable."));
    co_return reply;
}

QCoro::Task<std::optional<QJsonObject>> PublicResourcesRepositoryImpl::fetchUnlessGone(KeyValues query)
{
    auto self = shared_from_this();
    try {
        co_return co_await fetch(std::move(query));
    } catch (const RequestError &error) {
        // An error without a response has no status to look at, so it is rethrown like every
        // status other than 404.
        if (!error.response() || error.response()->statusCode != 404)
            throw;
    }
    co_return std::nullopt;
}

// The filter is taken by value, so the coroutine owns it for as long as it runs.
QCoro::Task<PublicResourcePage> PublicResourcesRepositoryImpl::list(PublicResourceFilter filter, int page)
{
    auto self = shared_from_this();
    KeyValues query = actionQuery("list");
    query.append(filter.query());
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("limit"), QString::number(kPageSize)});
    const QJsonObject reply = co_await fetch(std::move(query));

    PublicResourcePage result;
    result.enabled = isExactlyTrue(reply.value(QLatin1String("enabled")));
    if (result.enabled) {
        for (const QJsonObject &row : rowsOf(reply.value(QLatin1String("items")))) {
            PublicResource resource = PublicResource::fromJson(row);
            // Rows that could not be opened or played are dropped. A page can therefore hold fewer
            // than `kPageSize` items and still have a successor: `hasMore` tells the end of the
            // list, not the item count.
            if (resource.resourceId >= 1 && resource.hasValidVideoId())
                result.items.append(std::move(resource));
        }
    }
    // The page number in the reply wins; the requested one stands in when the reply has none that
    // can be read.
    result.page = asInt(reply.value(QLatin1String("page"))).value_or(page);
    result.hasMore = result.enabled && isExactlyTrue(reply.value(QLatin1String("has_more")));
    co_return result;
}

QCoro::Task<std::optional<PublicResource>> PublicResourcesRepositoryImpl::detail(int id)
{
    auto self = shared_from_this();
    // Ids start at 1, so anything lower is answered without a request.
    if (id <= 0)
        co_return std::nullopt;
    const std::optional<QJsonObject> reply = co_await fetchUnlessGone(actionQuery("detail", id));
    // A 404 and a switched-off catalogue end the same way for the caller, as no resource.
    if (!reply || !isExactlyTrue(reply->value(QLatin1String("enabled"))))
        co_return std::nullopt;
    const QJsonValue row = reply->value(QLatin1String("resource"));
    if (!row.isObject())
        co_return std::nullopt;
    PublicResource resource = PublicResource::fromJson(row.toObject());
    if (resource.resourceId <= 0 || !resource.hasValidVideoId())
        co_return std::nullopt;
    co_return resource;
}

QCoro::Task<std::optional<PublicResourceProfile>> PublicResourcesRepositoryImpl::profile(int id, bool isVenue)
{
    auto self = shared_from_this();
    if (id <= 0)
        co_return std::nullopt;
    // `isVenue` picks the action here and the id key in `fromJson`, so both must get the same
    // value.
    const std::optional<QJsonObject> reply =
        co_await fetchUnlessGone(actionQuery(isVenue ? "venue" : "organization", id));
    if (!reply || !isExactlyTrue(reply->value(QLatin1String("enabled"))))
        co_return std::nullopt;
    const QJsonValue row = reply->value(QLatin1String("profile"));
    if (!row.isObject())
        co_return std::nullopt;
    co_return PublicResourceProfile::fromJson(row.toObject(), isVenue);
}

QCoro::Task<QList<PublicResourceProfile>> PublicResourcesRepositoryImpl::directory(bool isVenue)
{
    auto self = shared_from_this();
    // Goes through plain `fetch`, so a 404 on a directory reaches the caller as an error, unlike
    // one on `profile`.
    const QJsonObject reply = co_await fetch(actionQuery(isVenue ? "venues" : "organizations"));
    QList<PublicResourceProfile> profiles;
    if (!isExactlyTrue(reply.value(QLatin1String("enabled"))))
        co_return profiles;
    for (const QJsonObject &row : rowsOf(reply.value(QLatin1String(isVenue ? "venues" : "organizations")))) {
        PublicResourceProfile profile = PublicResourceProfile::fromJson(row, isVenue);
        // A profile without a positive id is of no use to a list: its `filter()` would narrow
        // nothing, because `query()` leaves out ids that are not above 0.
        if (profile.id > 0)
            profiles.append(std::move(profile));
    }
    co_return profiles;
}

} // namespace kiru
