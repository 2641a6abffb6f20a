#include "features/auctions/presentation/states/auctions_bloc.h"

#include "core/state/settled_reload.h"

#include "features/auctions/domain/usecases/get_auctions_use_case.h"
#include "features/auctions/domain/usecases/place_bid_use_case.h"

namespace kiru {

AuctionsBloc::AuctionsBloc(std::shared_ptr<GetAuctionsUseCase> getAuctions, std::shared_ptr<PlaceBidUseCase> placeBid)
    : m_getAuctions(std::move(getAuctions)), m_placeBid(std::move(placeBid))
{
}

void AuctionsBloc::handle(AuctionsEvent event)
{
    std::visit(Overloaded{
                   [this](AuctionsLoadRequested &) { onLoad(false); },
                   [this](AuctionsRefreshRequested &refresh) { onLoad(refresh.quiet); },
                   [this](AuctionsPlaceBidRequested &e) { onPlaceBid(e.params); },
               },
               event);
}

QCoro::Task<> AuctionsBloc::onLoad(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == AuctionsStatus::success)) {
        AuctionsState loading = state();
        loading.status = AuctionsStatus::loading;
        loading.errorMessage.reset();
        loading.actionMessage.reset();
        emit(loading);
    }

    const Result<QList<AuctionEntity>> result = co_await m_getAuctions->call();
    const auto next = settledReload(
        ticket, result, state(), state().status == AuctionsStatus::success,
        [](AuctionsState &shown, const QList<AuctionEntity> &items) {
            shown.status = AuctionsStatus::success;
            shown.errorMessage.reset();
            shown.items = items;
        },
        [](AuctionsState &shown, const QString &message) {
            shown.status = AuctionsStatus::failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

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
    done.actionMessage = placed.bidNumber ? QStringLiteral("Bid ") + *placed.bidNumber : placed.message;
    emit(done);
    // The auctions stay on show while they are read again.
    add(AuctionsRefreshRequested{.quiet = true});
}

} // namespace kiru
