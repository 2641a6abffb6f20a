/*
 * Drives the author's view of one campaign: each event becomes a coroutine that publishes a busy
 * state, awaits the use cases and publishes the outcome. Loading fetches the campaign and its
 * orders; the four author steps share act(), which queues a fresh load after a success. Both paths
 * build each new state from quiet(), so data already loaded survives while old messages disappear.
 */
#include "features/presales/presentation/states/presale_manage_bloc.h"

#include "features/presales/domain/usecases/presale_use_cases.h"

namespace kiru {

PresaleManageBloc::PresaleManageBloc(std::shared_ptr<GetPresaleDetailUseCase> detail,
                                     std::shared_ptr<GetPresaleOrdersForAuthorUseCase> orders,
                                     std::shared_ptr<SubmitApprovalUseCase> submitApproval,
                                     std::shared_ptr<MarkPublicationStartedUseCase> markStarted,
                                     std::shared_ptr<RequestAdvancePaymentUseCase> advance,
                                     std::shared_ptr<RequestFullPaymentUseCase> full)
    : m_detail(std::move(detail)), m_orders(std::move(orders)), m_submitApproval(std::move(submitApproval)),
      m_markStarted(std::move(markStarted)), m_advance(std::move(advance)), m_full(std::move(full))
{
}

// The variant is held by value, so the payment branches can move the notes out of it. In the four
// step branches the use case is called while act()'s arguments are evaluated, which is before
// act() publishes its busy state.
void PresaleManageBloc::handle(PresaleManageEvent event)
{
    std::visit(Overloaded{[this](PresaleManageLoadRequested &e) { load(e.presaleId); },
                          [this](PresaleManageSubmitApprovalRequested &e) {
                              act(e.presaleId, m_submitApproval->call(e.presaleId));
                          },
                          [this](PresaleManageMarkPublicationStartedRequested &e) {
                              act(e.presaleId, m_markStarted->call(e.presaleId));
                          },
                          [this](PresaleManageRequestAdvancePaymentRequested &e) {
                              act(e.presaleId, m_advance->call(e.presaleId, e.amount, std::move(e.notes)));
                          },
                          [this](PresaleManageRequestFullPaymentRequested &e) {
                              act(e.presaleId, m_full->call(e.presaleId, e.amount, std::move(e.notes)));
                          }},
               event);
}

// Copies the current state and drops errorMessage, actionMessage and actionError. The campaign,
// the orders, actionInFlight and ordersError pass through, so a caller resets those itself where
// needed.
PresaleManageState PresaleManageBloc::quiet() const
{
    PresaleManageState next = state();
    next.errorMessage.reset();
    next.actionMessage.reset();
    next.actionError.reset();
    return next;
}

QCoro::Task<> PresaleManageBloc::load(int presaleId)
{
    // Held in the coroutine frame until the load ends, across both awaits.
    auto self = keepAlive();
    PresaleManageState loading = quiet();
    loading.status = PresaleManageStatus::loading;
    emit(loading);
    const PresaleResult<PresaleEntity> detail = co_await m_detail->call(presaleId);
    // Asked even when the campaign failed: the two answers arrive together.
    const PresaleResult<QList<PresaleOrderEntity>> orders = co_await m_orders->call(presaleId);
    // Built again from the current state rather than from the copy made before the awaits, so an
    // action that began or ended meanwhile keeps its actionInFlight value.
    PresaleManageState next = quiet();
    if (detail.isLeft()) {
        // Only the status and message change here: a campaign and orders from an earlier load stay
        // in the state.
        next.status = PresaleManageStatus::failure;
        next.errorMessage = detail.left().message;
        emit(next);
        co_return;
    }
    next.status = PresaleManageStatus::success;
    next.presale = detail.right();
    // Failed orders do not fail the load. The list becomes empty and ordersError says why, which
    // tells it apart from a campaign that has no orders.
    next.orders = orders.isRight() ? orders.right() : QList<PresaleOrderEntity>();
    next.ordersError = orders.isLeft() ? std::optional<QString>(orders.left().message) : std::nullopt;
    emit(next);
}

QCoro::Task<> PresaleManageBloc::act(int presaleId, QCoro::Task<PresaleResult<QString>> step)
{
    auto self = keepAlive();
    PresaleManageState busy = quiet();
    busy.actionInFlight = true;
    emit(busy);
    const PresaleResult<QString> result = co_await std::move(step);
    PresaleManageState done = quiet();
    done.actionInFlight = false;
    if (result.isLeft()) {
        // A refused step queues no load, so the campaign on show remains as it was.
        done.actionError = result.left().message;
        emit(done);
        co_return;
    }
    done.actionMessage = result.right();
    emit(done);
    // The load starts from quiet(), which clears actionMessage, so listeners must take the message
    // from the state emitted just before.
    add(PresaleManageLoadRequested{presaleId});
}

} // namespace kiru
