/*
 * Loads one community list from the web service: it sends the list type as a query, checks the
 * reply, then turns its items, message and totals into a feed. Errors leave as exceptions, which
 * the repository turns into a Failure. The reply rules come from community_reply and the row
 * mapping from community_list_model.
 */
#include "features/community/data/datasources/community_lists_remote_data_source.h"

#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"
#include "features/community/data/models/community_list_model.h"

namespace kiru {

namespace {

const QString kCommunityListsPath = QStringLiteral("/api/community-lists.php");

} // namespace

CommunityListsRemoteDataSourceImpl::CommunityListsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<CommunityListFeedEntity> CommunityListsRemoteDataSourceImpl::getCommunityList(QString listType)
{
    const KeyValues query{{QStringLiteral("type"), listType}};
    const ApiResponse response = co_await m_client->get(kCommunityListsPath, query);
    const QJsonObject map = communityReply(response, requestFailedText());
    CommunityListFeedEntity feed;
    // A successful reply whose items value is absent or not a list gives a feed without rows, not
    // an error.
    for (const QJsonObject &item : communityItemList(map.value(QLatin1String("items"))))
        feed.items.append(parseCommunityListItem(item));
    feed.message = asTextOrNull(map.value(QLatin1String("message")));
    // The totals are optional: with no such object both members keep their empty state.
    if (const std::optional<QJsonObject> totals = communityObject(map.value(QLatin1String("totals")))) {
        feed.totalSellers = asInt(totals->value(QLatin1String("sellers")));
        feed.totalBooks = asInt(totals->value(QLatin1String("books")));
    }
    co_return feed;
}

} // namespace kiru
