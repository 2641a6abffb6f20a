/*
 * Keeps the buyer's list of interests and removes single entries from it. handle sends each event
 * to a coroutine that emits a busy state, awaits its use case and then folds the answer into the
 * state as it is by then. Loads carry a ticket into settledReload, while a removal has none and
 * always emits its outcome.
 */
#include "features/books/presentation/states/my_interests_bloc.h"

#include "core/state/settled_reload.h"
#include "features/books/domain/usecases/get_my_interests_use_case.h"
#include "features/books/domain/usecases/remove_interest_use_case.h"

namespace kiru {

MyInterestsBloc::MyInterestsBloc(std::shared_ptr<GetMyInterestsUseCase> getInterests,
                                 std::shared_ptr<RemoveInterestUseCase> removeInterest)
    : m_getInterests(std::move(getInterests)), m_removeInterest(std::move(removeInterest))
{
}

void MyInterestsBloc::handle(MyInterestsEvent event)
{
    std::visit(Overloaded{
                   [this](MyInterestsLoadRequested &request) { onLoad(request.quiet); },
                   [this](MyInterestsRemoveRequested &e) { onRemove(e); },
               },
               event);
}

QCoro::Task<> MyInterestsBloc::onLoad(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    // Quiet hides the loading state only when a list is already loaded; from Initial, Loading or
    // Failure the load shows it.
    if (!(quiet && state().status == MyInterestsStatus::Success)) {
        MyInterestsState loading = state();
        loading.status = MyInterestsStatus::Loading;
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<QList<BuyerInterestEntity>> result = co_await m_getInterests->call();
    MyInterestsState done = state();
    done.errorMessage.reset();
    const auto next = settledReload(
        ticket, result, done, state().status == MyInterestsStatus::Success,
        [](MyInterestsState &shown, const QList<BuyerInterestEntity> &items) {
            shown.status = MyInterestsStatus::Success;
            shown.items = items;
        },
        [](MyInterestsState &shown, const QString &message) {
            shown.status = MyInterestsStatus::Failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

// Works beside the load status: only isActionLoading, the error and the items change, so the list
// stays on show while the request runs.
QCoro::Task<> MyInterestsBloc::onRemove(MyInterestsRemoveRequested event)
{
    auto self = keepAlive();
    MyInterestsState removing = state();
    removing.isActionLoading = true;
    removing.errorMessage.reset();
    emit(removing);

    const int bookId = event.bookId;
    const Result<Unit> result = co_await m_removeInterest->call(bookId);
    // A fresh copy, not the one made before the wait: a load that finished in between would
    // otherwise be overwritten with the old items.
    MyInterestsState done = state();
    done.isActionLoading = false;
    done.errorMessage.reset();
    if (result.isLeft()) {
        done.errorMessage = result.left().message;
    } else {
        // The entry is dropped locally without a reload; if the id is no longer listed, nothing is
        // removed.
        done.items.removeIf([bookId](const BuyerInterestEntity &item) { return item.bookId == bookId; });
    }
    emit(done);
}

} // namespace kiru
