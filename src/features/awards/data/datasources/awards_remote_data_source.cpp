/*
 * Talks to the awards endpoint and turns its JSON replies into entities or a confirmation text.
 * Each operation awaits the client, checks the reply envelope and then parses it; a bad reply
 * leaves the coroutine as an exception, which the repository above turns into a failure.
 */
#include "features/awards/data/datasources/awards_remote_data_source.h"

#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/awards/data/models/award_model.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

// One path serves all three operations: a plain GET lists, a GET with an id gives one award, and a
// POST with action=vote votes.
const QString kAwardsPath = QStringLiteral("/api/awards-api.php");

} // namespace

AwardsRemoteDataSourceImpl::AwardsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : m_client(std::move(client))
{
}

QCoro::Task<QList<AwardListItemEntity>> AwardsRemoteDataSourceImpl::getAwardsList()
{
    const ApiResponse response = co_await m_client->get(kAwardsPath);
    const QJsonObject map = communityReply(response, requestFailedText());
    QList<AwardListItemEntity> awards;
    for (const QJsonObject &item :
         communityItemList(communityValueOf(map, QLatin1String("items"), QLatin1String("awards"))))
        awards.append(parseAwardListItem(item));
    co_return awards;
}

QCoro::Task<AwardDetailEntity> AwardsRemoteDataSourceImpl::getAwardDetail(int id)
{
    const KeyValues query{{QStringLiteral("id"), id}};
    const ApiResponse response = co_await m_client->get(kAwardsPath, query);
    const QJsonObject map = communityReply(response, requestFailedText());
    const std::optional<QJsonObject> award = communityObject(map.value(QLatin1String("award")));
    // A reply can pass the envelope check and still carry no award object; throwing here keeps the
    // page from showing an award made only of default values.
    if (!award)
        throw AppException(QStringLiteral("Award not found"), response.statusCode);
    co_return parseAwardDetail(*award);
}

QCoro::Task<QString> AwardsRemoteDataSourceImpl::voteAward(VoteAwardParams params)
{
    const JsonBody body(KeyValues{{QStringLiteral("award_id"), params.awardId},
                                  {QStringLiteral("category_id"), params.categoryId},
                                  {QStringLiteral("nominee_id"), params.nomineeId}});
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("vote")}};
    const ApiResponse response = co_await m_client->post(kAwardsPath, body, query);
    // The map is checked by hand because both outcomes need a text from it: the error for the
    // exception, or the confirmation to return.
    const QJsonObject map = ApiClient::asMap(response);
    if (!isSuccessful(map))
        throw AppException(communityReplyText(map, requestFailedText()), response.statusCode);
    co_return communityReplyText(map, QStringLiteral("Vote recorded"));
}

} // namespace kiru
