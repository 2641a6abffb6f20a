/*
 * Turns the lottery's events into two kinds of work that the base class runs: a read of the feed
 * through load() and a booking through act(). Each is given the call to make and a function that
 * writes its result into the state. A booking also names the quiet refresh to follow it, which is
 * handled like any other event.
 */
#include "features/lottery/presentation/states/lottery_bloc.h"

#include "features/lottery/domain/usecases/buy_lottery_ticket_use_case.h"
#include "features/lottery/domain/usecases/get_lottery_feed_use_case.h"

namespace kiru {

LotteryBloc::LotteryBloc(std::shared_ptr<GetLotteryFeedUseCase> getFeed,
                         std::shared_ptr<BuyLotteryTicketUseCase> buyTicket)
    : ListHolder({LotteryStatus::loading, LotteryStatus::success, LotteryStatus::failure}),
      m_getFeed(std::move(getFeed)), m_buyTicket(std::move(buyTicket))
{
}

void LotteryBloc::handle(LotteryEvent event)
{
    std::visit(Overloaded{
                   [this](LotteryLoadRequested &) { reload(false); },
                   [this](LotteryRefreshRequested &refresh) { reload(refresh.quiet); },
                   [this](LotteryBuyTicketRequested &e) {
                       // The draws stay on show while the feed is read again.
                       act([buyTicket = m_buyTicket, drawId = e.drawId] { return buyTicket->call(drawId); },
                           [](LotteryState &done, const BuyLotteryTicketResult &booked) {
                               // Ticket number "A7" gives "Ticket A7"; without a number the
                               // reply's own message is shown.
                               done.actionMessage = booked.ticketNumber
                                                        ? QStringLiteral("Ticket ") + *booked.ticketNumber
                                                        : booked.message;
                           },
                           LotteryRefreshRequested{.quiet = true});
                   },
               },
               event);
}

void LotteryBloc::reload(bool quiet)
{
    // The call holds its own shared pointer to the use case, so that object lives as long as the
    // call does.
    load(
        quiet, [getFeed = m_getFeed] { return getFeed->call(); },
        [](LotteryState &shown, const LotteryFeedResult &feed) {
            shown.draws = feed.draws;
            shown.tickets = feed.tickets;
        });
}

} // namespace kiru
