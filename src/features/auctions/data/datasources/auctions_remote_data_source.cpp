/*
 * Talks to one endpoint for both operations: a GET lists the auctions and a POST with the action
 * `bid` places a bid. Each reply goes through communityReply before any field is read, with the
 * general failure text handed along.
 */
#include "features/auctions/data/datasources/auctions_remote_data_source.h"

#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/auctions/data/models/auction_model.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

const QString kTendersPath = QStringLiteral("/api/tenders-api.php");

} // namespace

AuctionsRemoteDataSourceImpl::AuctionsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<AuctionEntity>> AuctionsRemoteDataSourceImpl::getAuctions()
{
    const ApiResponse response = co_await m_client->get(kTendersPath);
    const QJsonObject map = communityReply(response, requestFailedText());
    QList<AuctionEntity> auctions;
    // The list is looked up under two keys, `tenders` and `items`.
    for (const QJsonObject &item :
         communityItemList(communityValueOf(map, QLatin1String("tenders"), QLatin1String("items"))))
        auctions.append(parseAuction(item));
    co_return auctions;
}

QCoro::Task<PlaceBidResult> AuctionsRemoteDataSourceImpl::placeBid(PlaceBidParams params)
{
    // The amount goes as a JSON real number (1510.0), as the web service reads it.
    const JsonBody body(KeyValues{{QStringLiteral("action"), QStringLiteral("bid")},
                                  {QStringLiteral("tender_id"), params.tenderId},
                                  {QStringLiteral("bid_amount"), params.amount}});
    // The body is a named local, so it lives in the coroutine's frame until the post has finished.
    const ApiResponse response = co_await m_client->post(kTendersPath, body);
    const QJsonObject map = communityReply(response, requestFailedText());
    // The bid number may be null even when the bid succeeded; the message has "Bid placed" to fall
    // back on.
    co_return PlaceBidResult{asTextOrNull(map.value(QLatin1String("bid_number"))),
                             communityReplyText(map, QStringLiteral("Bid placed"))};
}

} // namespace kiru
