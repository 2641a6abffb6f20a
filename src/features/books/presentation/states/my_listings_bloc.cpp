/*
 * Shows the seller's own listings and marks them as sold. Both load events end in onLoad, the
 * plain one never quiet, and settledReload decides from ticket and result whether a state is
 * emitted. Marking as sold runs under its own busy flag and, when it succeeds, raises a refresh
 * event, so the items change only through a load.
 */
#include "features/books/presentation/states/my_listings_bloc.h"

#include "core/state/settled_reload.h"
#include "features/books/domain/usecases/get_my_listings_use_case.h"
#include "features/books/domain/usecases/mark_sold_use_case.h"

namespace kiru {

MyListingsBloc::MyListingsBloc(std::shared_ptr<GetMyListingsUseCase> getListings,
                               std::shared_ptr<MarkSoldUseCase> markSold)
    : m_getListings(std::move(getListings)), m_markSold(std::move(markSold))
{
}

void MyListingsBloc::handle(MyListingsEvent event)
{
    std::visit(Overloaded{
                   [this](MyListingsLoadRequested &) { onLoad(false); },
                   [this](MyListingsRefreshRequested &request) { onLoad(request.quiet); },
                   [this](MyListingsMarkSoldRequested &e) { onMarkSold(e); },
               },
               event);
}

QCoro::Task<> MyListingsBloc::onLoad(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    // A quiet refresh leaves a loaded list on show; with any other status the loading state is
    // emitted as for a plain load.
    if (!(quiet && state().status == MyListingsStatus::Success)) {
        MyListingsState loading = state();
        loading.status = MyListingsStatus::Loading;
        loading.errorMessage.reset();
        loading.actionMessage.reset();
        emit(loading);
    }

    const Result<QList<SellerListingEntity>> result = co_await m_getListings->call();
    // Taken after the wait, so that an action flag or message set meanwhile is carried over.
    MyListingsState done = state();
    done.errorMessage.reset();
    const auto next = settledReload(
        ticket, result, done, state().status == MyListingsStatus::Success,
        [](MyListingsState &shown, const QList<SellerListingEntity> &items) {
            shown.status = MyListingsStatus::Success;
            shown.items = items;
        },
        [](MyListingsState &shown, const QString &message) {
            shown.status = MyListingsStatus::Failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

// Leaves the status alone, so a failed action does not turn a loaded list into a failed one.
QCoro::Task<> MyListingsBloc::onMarkSold(MyListingsMarkSoldRequested event)
{
    auto self = keepAlive();
    MyListingsState marking = state();
    marking.isActionLoading = true;
    marking.errorMessage.reset();
    marking.actionMessage.reset();
    emit(marking);

    const int bookId = event.bookId;
    const Result<Unit> result = co_await m_markSold->call(bookId);
    MyListingsState done = state();
    done.isActionLoading = false;
    done.errorMessage.reset();
    // Both outcomes are reported through actionMessage; errorMessage is cleared and stays empty
    // here.
    done.actionMessage = result.isLeft() ? result.left().message : QStringLiteral("Marked as sold");
    emit(done);
    // The items are not edited here: the refresh fetches the listing's new standing. After a
    // failure there is nothing to fetch.
    if (result.isRight())
        add(MyListingsRefreshRequested{});
}

} // namespace kiru
