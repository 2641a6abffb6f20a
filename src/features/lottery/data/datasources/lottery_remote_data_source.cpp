/*
 * Talks to one endpoint in three ways: a plain GET lists the draws, a GET with action=my_tickets
 * lists the user's tickets, and a POST books a ticket. The feed awaits the draws first and the
 * tickets second, and turns a failure of the second step into a sign-in flag or an error text
 * beside the draws.
 */
#include "features/lottery/data/datasources/lottery_remote_data_source.h"

#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/network/request_error.h"
#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"
#include "features/lottery/data/models/lottery_model.h"

namespace kiru {

namespace {

const QString kLotteryPath = QStringLiteral("/api/lottery-api.php");
constexpr int kUnauthorized = 401;

// A refusal of the tickets that asks for a sign-in rather than telling an error.
bool asksForSignIn(int status, const QString &text)
{
    // The wording counts as well as the status, in any letter case: a reply with status 200 and
    // "Please LOGIN first" also asks for a sign-in.
    const QString lower = text.toLower();
    return status == kUnauthorized || lower.contains(QLatin1String("auth")) || lower.contains(QLatin1String("login"));
}

// A refusal sets either needsLogin or error, never both, and leaves the tickets empty.
LotteryTicketsResult ticketsFromReply(const ApiResponse &response)
{
    LotteryTicketsResult result;
    const QJsonObject map = ApiClient::asMap(response);
    if (!isSuccessful(map)) {
        const QString text = communityReplyText(map, requestFailedText());
        if (asksForSignIn(response.statusCode, text))
            result.needsLogin = true;
        else
            result.error = text;
        return result;
    }
    for (const QJsonObject &item :
         communityItemList(communityValueOf(map, QLatin1String("items"), QLatin1String("tickets"))))
        result.tickets.append(parseLotteryTicket(item));
    return result;
}

QString withoutExceptionPrefix(const char *what)
{
    QString text = QString::fromUtf8(what);
    const QLatin1String prefix("Exception: ");
    // Cuts the first occurrence wherever it stands: "Exception: no network" becomes "no network",
    // and a text without the prefix comes back unchanged.
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0)
        text.remove(at, prefix.size());
    return text;
}

} // namespace

LotteryRemoteDataSourceImpl::LotteryRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<LotteryFeedResult> LotteryRemoteDataSourceImpl::getLotteryFeed()
{
    const ApiResponse response = co_await m_client->get(kLotteryPath);
    // Stands outside the try block below, so an exception here fails the whole feed and the
    // tickets are never requested.
    const QJsonObject map = communityReply(response, requestFailedText());
    LotteryFeedResult feed;
    for (const QJsonObject &item :
         communityItemList(communityValueOf(map, QLatin1String("items"), QLatin1String("draws"))))
        feed.draws.append(parseLotteryDraw(item));

    // The tickets never fail the feed: whatever goes wrong is told inside it.
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("my_tickets")}};
    try {
        const ApiResponse tickets = co_await m_client->get(kLotteryPath, query);
        feed.tickets = ticketsFromReply(tickets);
    } catch (const RequestError &error) {
        // Starts the tickets half afresh and leaves the draws already read untouched. A failure
        // may carry no response, hence the null check before the status is compared; a 401 becomes
        // needsLogin and anything else an error text.
        feed.tickets = LotteryTicketsResult{};
        if (error.response() && error.response()->statusCode == kUnauthorized)
            feed.tickets.needsLogin = true;
        else
            feed.tickets.error = error.message().isEmpty() ? QStringLiteral("Could not load tickets") : error.message();
    } catch (const std::exception &error) {
        feed.tickets = LotteryTicketsResult{};
        feed.tickets.error = withoutExceptionPrefix(error.what());
    }
    co_return feed;
}

QCoro::Task<BuyLotteryTicketResult> LotteryRemoteDataSourceImpl::buyLotteryTicket(int drawId)
{
    const JsonBody body(KeyValues{{QStringLiteral("draw_id"), drawId}});
    const ApiResponse response = co_await m_client->post(kLotteryPath, body);
    const QJsonObject map = communityReply(response, requestFailedText());
    // A reply without a ticket number still counts as booked: the number stays empty, and "Ticket
    // booked" stands in for a missing message.
    co_return BuyLotteryTicketResult{asTextOrNull(map.value(QLatin1String("ticket_number"))),
                                     communityReplyText(map, QStringLiteral("Ticket booked"))};
}

} // namespace kiru
