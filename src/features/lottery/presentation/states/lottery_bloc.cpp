#include "features/lottery/presentation/states/lottery_bloc.h"

#include "core/state/settled_reload.h"

#include "features/lottery/domain/usecases/buy_lottery_ticket_use_case.h"
#include "features/lottery/domain/usecases/get_lottery_feed_use_case.h"

namespace kiru {

LotteryBloc::LotteryBloc(std::shared_ptr<GetLotteryFeedUseCase> getFeed,
                         std::shared_ptr<BuyLotteryTicketUseCase> buyTicket)
    : m_getFeed(std::move(getFeed)), m_buyTicket(std::move(buyTicket))
{
}

void LotteryBloc::handle(LotteryEvent event)
{
    std::visit(Overloaded{
                   [this](LotteryLoadRequested &) { onLoad(false); },
                   [this](LotteryRefreshRequested &refresh) { onLoad(refresh.quiet); },
                   [this](LotteryBuyTicketRequested &e) { onBuy(e.drawId); },
               },
               event);
}

QCoro::Task<> LotteryBloc::onLoad(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == LotteryStatus::success)) {
        LotteryState loading = state();
        loading.status = LotteryStatus::loading;
        loading.errorMessage.reset();
        loading.actionMessage.reset();
        emit(loading);
    }

    const Result<LotteryFeedResult> result = co_await m_getFeed->call();
    const auto next = settledReload(
        ticket, result, state(), state().status == LotteryStatus::success,
        [](LotteryState &shown, const LotteryFeedResult &feed) {
            shown.status = LotteryStatus::success;
            shown.errorMessage.reset();
            shown.draws = feed.draws;
            shown.tickets = feed.tickets;
        },
        [](LotteryState &shown, const QString &message) {
            shown.status = LotteryStatus::failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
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
    done.errorMessage.reset();
    done.isActionLoading = false;
    if (result.isLeft()) {
        done.actionMessage = result.left().message;
        emit(done);
        co_return;
    }
    const BuyLotteryTicketResult &booked = result.right();
    done.actionMessage = booked.ticketNumber ? QStringLiteral("Ticket ") + *booked.ticketNumber : booked.message;
    emit(done);
    // The draws stay on show while the feed is read again.
    add(LotteryRefreshRequested{.quiet = true});
}

} // namespace kiru
