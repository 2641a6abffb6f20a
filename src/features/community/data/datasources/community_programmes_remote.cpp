// The awards operations of the community data source.

#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_remote_data_source.h"
#include "features/community/data/datasources/community_reply.h"
#include "features/community/data/models/award_model.h"

namespace kiru {

namespace {

// List, detail and vote share this path: a GET without a query asks for the list, a GET with an id
// for one award, and a POST with action=vote casts a vote.
const QString kAwardsPath = QStringLiteral("/api/awards-api.php");

QString programmeRequestFailed()
{
    return QStringLiteral("Request failed");
}

} // namespace

QCoro::Task<QList<AwardListItemEntity>> CommunityRemoteDataSourceImpl::getAwardsList()
{
    const ApiResponse response = co_await m_client->get(kAwardsPath);
    const QJsonObject map = communityReply(response, programmeRequestFailed());
    QList<AwardListItemEntity> awards;
    // An items key that is present but empty still wins: {"items":[],"awards":[{"id":1}]} gives no
    // awards, while "items":null falls through to the awards list.
    for (const QJsonObject &item :
         communityItemList(communityValueOf(map, QLatin1String("items"), QLatin1String("awards"))))
        awards.append(parseAwardListItem(item));
    co_return awards;
}

QCoro::Task<AwardDetailEntity> CommunityRemoteDataSourceImpl::getAwardDetail(int id)
{
    const KeyValues query{{QStringLiteral("id"), id}};
    const ApiResponse response = co_await m_client->get(kAwardsPath, query);
    const QJsonObject map = communityReply(response, programmeRequestFailed());
    // A reply can report success and still carry no award object. That counts as not found, and
    // the check has to come before the value is dereferenced below.
    const std::optional<QJsonObject> award = communityObject(map.value(QLatin1String("award")));
    if (!award)
        throw AppException(QStringLiteral("Award not found"), response.statusCode);
    co_return parseAwardDetail(*award);
}

// Posts the three ids in the body and the action in the query, then returns the text of the reply.
QCoro::Task<QString> CommunityRemoteDataSourceImpl::voteAward(VoteAwardParams params)
{
    const JsonBody body(KeyValues{{QStringLiteral("award_id"), params.awardId},
                                  {QStringLiteral("category_id"), params.categoryId},
                                  {QStringLiteral("nominee_id"), params.nomineeId}});
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("vote")}};
    const ApiResponse response = co_await m_client->post(kAwardsPath, body, query);
    // These steps apply the same rule as communityReply: a body that is no object throws first,
    // then a missing success throws with the reply's text.
    const QJsonObject map = ApiClient::asMap(response);
    if (!isSuccessful(map))
        throw AppException(communityReplyText(map, programmeRequestFailed()), response.statusCode);
    // After a success the text is the message, else the error, else this default: {"success":true}
    // alone gives "Vote recorded".
    co_return communityReplyText(map, QStringLiteral("Vote recorded"));
}

} // namespace kiru
