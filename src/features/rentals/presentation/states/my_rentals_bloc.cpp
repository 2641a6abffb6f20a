/*
 * Turns hub events into loads and owner actions, and publishes each step as a new state. Loads and
 * refreshes go to reload(), which fills the three lists from one answer; owner actions go to
 * toggle() or runTransactionAction(). Those two mark the id busy, emit, wait for the service and
 * then clear the mark on the state that is current by then. After a success they ask for the hub
 * again instead of editing the lists here.
 */
#include "features/rentals/presentation/states/my_rentals_bloc.h"

#include "features/rentals/domain/usecases/rentals_use_cases.h"

namespace kiru {

// Counted from the list on each call, so no stored number has to follow a reload: three requests
// of which two are pending give 2.
int MyRentalsState::pendingIncomingCount() const
{
    int count = 0;
    for (const RentalTransactionEntity &request : incoming)
        count += request.isPending() ? 1 : 0;
    return count;
}

MyRentalsState MyRentalsState::next() const
{
    // Only the load's message is dropped. The action message and both busy sets come along, so a
    // step that must not show an old outcome resets actionMessage itself.
    MyRentalsState copy = *this;
    copy.errorMessage.reset();
    return copy;
}

MyRentalsBloc::MyRentalsBloc(std::shared_ptr<GetMyRentalsUseCase> getMyRentals,
                             std::shared_ptr<ToggleRentalStatusUseCase> toggle,
                             std::shared_ptr<ApproveRentalRequestUseCase> approve,
                             std::shared_ptr<RejectRentalRequestUseCase> reject,
                             std::shared_ptr<ReturnRentalUseCase> giveBack)
    : ListHolder({MyRentalsStatus::loading, MyRentalsStatus::success, MyRentalsStatus::failure}),
      m_getMyRentals(std::move(getMyRentals)), m_toggle(std::move(toggle)), m_approve(std::move(approve)),
      m_reject(std::move(reject)), m_return(std::move(giveBack))
{
}

QString MyRentalsBloc::toggledStatus(const QString &currentStatus)
{
    // Any text other than exactly "available", an empty one included, asks for "available".
    return currentStatus == QLatin1String("available") ? QStringLiteral("unavailable") : QStringLiteral("available");
}

void MyRentalsBloc::handle(MyRentalsEvent event)
{
    // The event is this method's own copy, so handlers that take a non-const reference may move
    // its strings out.
    std::visit(Overloaded{[this](const MyRentalsLoadRequested &) { reload(false); },
                          [this](const MyRentalsRefreshRequested &request) { reload(request.quiet); },
                          [this](MyRentalsToggleStatusRequested &request) { toggle(std::move(request)); },
                          [this](const MyRentalsApproveRequested &request) {
                              const int id = request.transactionId;
                              // The closure holds its own pointer and id, because the event is
                              // gone once handle() returns while the action still waits for its
                              // answer.
                              runTransactionAction(id, [approve = m_approve, id] { return approve->call(id); });
                          },
                          [this](MyRentalsRejectRequested &request) {
                              const int id = request.transactionId;
                              runTransactionAction(id, [reject = m_reject, id, reason = std::move(request.reason)] {
                                  return reject->call(id, reason);
                              });
                          },
                          [this](const MyRentalsReturnRequested &request) {
                              const int id = request.transactionId;
                              runTransactionAction(id, [giveBack = m_return, id] { return giveBack->call(id); });
                          }},
               event);
}

void MyRentalsBloc::reload(bool quiet)
{
    // A failure keeps the lists loaded before in the state (out of sight
    // behind the error view, on show behind a passing message).
    load(
        quiet, [getMyRentals = m_getMyRentals] { return getMyRentals->call(); },
        [](MyRentalsState &shown, const MyRentalsHub &hub) {
            // All three lists are replaced together, so they come from the same answer.
            shown.listings = hub.listings;
            shown.incoming = hub.incoming;
            shown.renting = hub.renting;
        });
}

QCoro::Task<> MyRentalsBloc::toggle(MyRentalsToggleStatusRequested request)
{
    // Held until the coroutine ends, since members and the state are used again after the wait.
    auto self = keepAlive();
    const int id = request.rentalBookId;
    const QString status = toggledStatus(request.currentStatus);
    MyRentalsState busy = state().next();
    // A set lets several offers be in flight: with 4 and 9 busy, the answer for 4 removes 4 alone
    // and 9 stays busy.
    busy.togglingRentalBookIds.insert(id);
    busy.actionMessage.reset();
    emit(std::move(busy));
    const Result<Unit> result = co_await m_toggle->call(id, status);
    // Taken afresh after the wait, not from the busy copy: a reload or another action may have
    // changed the state meanwhile, and an old copy would undo that.
    MyRentalsState done = state().next();
    done.togglingRentalBookIds.remove(id);
    if (result.isLeft())
        done.actionMessage = result.left().message;
    emit(std::move(done));
    if (!result.isLeft())
        reloadAfterAction(MyRentalsRefreshRequested{});
}

QCoro::Task<> MyRentalsBloc::runTransactionAction(int transactionId,
                                                  std::function<QCoro::Task<Result<QString>>()> action)
{
    auto self = keepAlive();
    MyRentalsState busy = state().next();
    busy.actingTransactionIds.insert(transactionId);
    busy.actionMessage.reset();
    emit(std::move(busy));
    const Result<QString> result = co_await action();
    MyRentalsState done = state().next();
    done.actingTransactionIds.remove(transactionId);
    // Unlike toggle(), a success leaves a message too: the text the service answered with.
    done.actionMessage = result.isLeft() ? result.left().message : result.right();
    emit(std::move(done));
    if (!result.isLeft())
        reloadAfterAction(MyRentalsRefreshRequested{});
}

} // namespace kiru
