/*
 * Turns auction events into states: a load fetches the list, a bid is sent and, if accepted,
 * followed by a new load. Both coroutines emit a busy state, wait for the use case, then build the
 * outcome on the state current at that moment. A counter shared by the loads discards answers that
 * a newer load has overtaken.
 */
#include "features/community/presentation/states/auctions_bloc.h"

#include "features/community/domain/usecases/get_auctions_use_case.h"
#include "features/community/domain/usecases/place_bid_use_case.h"

namespace kiru {

AuctionsBloc::AuctionsBloc(std::shared_ptr<GetAuctionsUseCase> getAuctions, std::shared_ptr<PlaceBidUseCase> placeBid)
    : m_getAuctions(std::move(getAuctions)), m_placeBid(std::move(placeBid))
{
}

void AuctionsBloc::handle(AuctionsEvent event)
{
    std::visit(Overloaded{
                   [this](AuctionsLoadRequested &) { onLoad(); },
                   [this](AuctionsRefreshRequested &) { onLoad(); },
                   [this](AuctionsPlaceBidRequested &e) { onPlaceBid(e.params); },
               },
               event);
}

QCoro::Task<> AuctionsBloc::onLoad()
{
    auto self = keepAlive();
    const int generation = ++m_loadGeneration;
    AuctionsState loading = state();
    loading.status = AuctionsStatus::loading;
    loading.errorMessage.reset();
    loading.actionMessage.reset();
    emit(loading);

    const Result<QList<AuctionEntity>> result = co_await m_getAuctions->call();
    // If load 2 starts while load 1 waits, the counter is 2 when answer 1 arrives, and 1 != 2
    // drops it.
    if (generation != m_loadGeneration)
        co_return;
    // Read again after the wait, so that a bid which started or ended meanwhile keeps its flag; a
    // failure also leaves `items` as they were.
    AuctionsState done = state();
    if (result.isLeft()) {
        done.status = AuctionsStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = AuctionsStatus::success;
        done.errorMessage.reset();
        done.items = result.right();
    }
    emit(done);
}

// Takes `params` by value because the event it came from may be gone once the coroutine suspends.
QCoro::Task<> AuctionsBloc::onPlaceBid(PlaceBidParams params)
{
    auto self = keepAlive();
    AuctionsState sending = state();
    sending.errorMessage.reset();
    sending.isActionLoading = true;
    sending.actionMessage.reset();
    emit(sending);

    const Result<PlaceBidResult> result = co_await m_placeBid->call(params);
    AuctionsState done = state();
    done.errorMessage.reset();
    done.isActionLoading = false;
    if (result.isLeft()) {
        done.actionMessage = result.left().message;
        emit(done);
        co_return;
    }
    const PlaceBidResult &placed = result.right();
    // A bid number "B7" gives "Bid B7".
    done.actionMessage = placed.bidNumber ? QStringLiteral("Bid ") + *placed.bidNumber : placed.message;
    emit(done);
    // Comes after the emit because onLoad() clears `actionMessage` in its loading state.
    add(AuctionsLoadRequested{});
}

} // namespace kiru
