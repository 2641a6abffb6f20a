/*
 * Loads one new release and places orders for it, both in the same state. Load and refresh run the
 * same coroutine and settle by ticket, while an order takes no ticket and reports through
 * placingOrder, orderPlaced and orderMessage. The two can overlap, because each reads state()
 * again after its wait and changes only its own fields, apart from errorMessage, which every copy
 * resets.
 */
#include "features/catalog/presentation/states/new_released_detail_bloc.h"

#include "core/state/settled_reload.h"
#include "features/catalog/domain/usecases/catalog_use_cases.h"

namespace kiru {

NewReleasedDetailState NewReleasedDetailState::copyWith(Changes changes) const
{
    // Starts from a full copy, so a field that Changes leaves out, and refreshNotice, which it
    // does not have, carry over.
    NewReleasedDetailState copy = *this;
    if (changes.status)
        copy.status = *changes.status;
    if (changes.item)
        copy.item = std::move(changes.item);
    if (changes.id)
        copy.id = *changes.id;
    if (changes.placingOrder)
        copy.placingOrder = *changes.placingOrder;
    if (changes.orderPlaced)
        copy.orderPlaced = *changes.orderPlaced;
    if (changes.orderMessage)
        copy.orderMessage = std::move(changes.orderMessage);
    // Comes after the assignment above, so clearing wins when both are given.
    if (changes.clearOrderMessage)
        copy.orderMessage.reset();
    // Assigned without a check, so any copy that names no error clears it, including those made by
    // placeOrder().
    copy.errorMessage = std::move(changes.errorMessage);
    return copy;
}

QString NewReleasedDetailBloc::orderPlacedMessage()
{
    return QStringLiteral(
        "Your order has been placed. We will confirm pricing and follow up by phone or in Notifications.");
}

NewReleasedDetailBloc::NewReleasedDetailBloc(std::shared_ptr<GetNewReleasedUseCase> getRelease,
                                             std::shared_ptr<PlaceNewReleaseOrderUseCase> placeOrder)
    : m_getRelease(std::move(getRelease)), m_placeOrder(std::move(placeOrder))
{
}

void NewReleasedDetailBloc::handle(NewReleasedDetailEvent event)
{
    std::visit(Overloaded{[this](NewReleasedDetailLoadRequested &request) { load(request.id); },
                          [this](NewReleasedDetailRefreshRequested &request) { load(request.id); },
                          [this](NewReleasedPlaceOrderRequested &request) { placeOrder(std::move(request.params)); }},
               event);
}

QCoro::Task<> NewReleasedDetailBloc::load(int id)
{
    if (id <= 0)
        co_return;
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    // The release held so far stays in item while the new id loads.
    emit(state().copyWith({.status = NewReleasedDetailStatus::Loading, .id = id}));

    const Result<NewReleasedEntity> result = co_await m_getRelease->call(id);
    // Status is the only sign of a shown release here; item may still hold an earlier one during
    // Loading or after Failure.
    const auto next = settledReload(
        ticket, result, state(), state().status == NewReleasedDetailStatus::Success,
        [id](NewReleasedDetailState &shown, const NewReleasedEntity &item) {
            shown = shown.copyWith({.status = NewReleasedDetailStatus::Success, .item = item, .id = id});
        },
        [id](NewReleasedDetailState &shown, const QString &message) {
            shown = shown.copyWith({.status = NewReleasedDetailStatus::Failure, .id = id, .errorMessage = message});
        });
    if (next)
        emit(*next);
}

QCoro::Task<> NewReleasedDetailBloc::placeOrder(NewReleaseOrderParams params)
{
    auto self = keepAlive();
    // Resets the last outcome before the wait, so orderPlaced is true only after this attempt
    // succeeds.
    emit(state().copyWith({.placingOrder = true, .orderPlaced = false, .clearOrderMessage = true}));

    const Result<int> result = co_await m_placeOrder->call(std::move(params));
    // Uses the state as it is now, so a release that finished loading during the order is kept.
    // The int of a successful result is not read.
    if (result.isLeft())
        emit(state().copyWith({.placingOrder = false, .orderMessage = result.left().message}));
    else
        emit(state().copyWith({.placingOrder = false, .orderPlaced = true, .orderMessage = orderPlacedMessage()}));
}

} // namespace kiru
