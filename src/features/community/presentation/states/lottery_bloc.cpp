/*
 * Serves the lottery's draws and tickets and buys a ticket for a draw. Loads and purchases run as
 * separate coroutines over one state, each changing its own fields in a copy and emitting it. A
 * successful purchase queues a load, so draws and tickets are read again from the feed.
 */
#include "features/community/presentation/states/lottery_bloc.h"

#include "features/community/domain/usecases/buy_lottery_ticket_use_case.h"
#include "features/community/domain/usecases/get_lottery_feed_use_case.h"

namespace kiru {

LotteryBloc::LotteryBloc(std::shared_ptr<GetLotteryFeedUseCase> getFeed,
                         std::shared_ptr<BuyLotteryTicketUseCase> buyTicket)
    : m_getFeed(std::move(getFeed)), m_buyTicket(std::move(buyTicket))
{
}

void LotteryBloc::handle(LotteryEvent event)
{
    std::visit(Overloaded{
                   [this](LotteryLoadRequested &) { onLoad(); },
                   [this](LotteryRefreshRequested &) { onLoad(); },
                   [this](LotteryBuyTicketRequested &e) { onBuy(e.drawId); },
               },
               event);
}

QCoro::Task<> LotteryBloc::onLoad()
{
    auto self = keepAlive();
    // Numbers this load; a later one raises the counter, which makes this one's answer stale.
    const int generation = ++m_loadGeneration;
    LotteryState loading = state();
    loading.status = LotteryStatus::loading;
    loading.errorMessage.reset();
    loading.actionMessage.reset();
    emit(loading);

    const Result<LotteryFeedResult> result = co_await m_getFeed->call();
    if (generation != m_loadGeneration)
        co_return;
    // Starts from the current state, not from `loading`, so a purchase that began or finished
    // during the wait is not undone.
    LotteryState done = state();
    if (result.isLeft()) {
        done.status = LotteryStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = LotteryStatus::success;
        done.errorMessage.reset();
        // Draws and tickets are replaced together, from one reply; on failure both keep their old
        // values.
        done.draws = result.right().draws;
        done.tickets = result.right().tickets;
    }
    emit(done);
}

QCoro::Task<> LotteryBloc::onBuy(int drawId)
{
    auto self = keepAlive();
    LotteryState booking = state();
    booking.errorMessage.reset();
    booking.isActionLoading = true;
    booking.actionMessage.reset();
    emit(booking);

    const Result<BuyLotteryTicketResult> result = co_await m_buyTicket->call(drawId);
    LotteryState done = state();
    // `status` is not touched here: a refused purchase is reported through `actionMessage`, not as
    // a failed load.
    done.errorMessage.reset();
    done.isActionLoading = false;
    if (result.isLeft()) {
        done.actionMessage = result.left().message;
        emit(done);
        co_return;
    }
    const BuyLotteryTicketResult &booked = result.right();
    // A ticket number "42" gives "Ticket 42"; without one the reply's own message is used.
    done.actionMessage = booked.ticketNumber ? QStringLiteral("Ticket ") + *booked.ticketNumber : booked.message;
    emit(done);
    // The outcome has to be emitted first, because the load's first state resets `actionMessage`.
    add(LotteryLoadRequested{});
}

} // namespace kiru
