/*
 * Loads a campaign together with the buyer terms status, and places orders on it. Both jobs are
 * coroutines started from handle(), and each reports by publishing copies of the current state.
 * What should last, such as the campaign, is carried from copy to copy, while results and messages
 * appear in a single state.
 */
#include "features/presales/presentation/states/presale_detail_bloc.h"

#include "features/presales/domain/usecases/presale_use_cases.h"

namespace kiru {

// For example, after a state with placedOrderId 42, a copy that changes only the status has no
// order id but still the same presale and flags. An absent presale means "keep", so a copy cannot
// clear one.
PresaleDetailState PresaleDetailState::copyWith(PresaleDetailChanges changes) const
{
    PresaleDetailState copy;
    copy.status = changes.status.value_or(status);
    if (changes.presale)
        copy.presale = std::move(changes.presale);
    else
        copy.presale = presale;
    copy.termsAccepted = changes.termsAccepted.value_or(termsAccepted);
    copy.placingOrder = changes.placingOrder.value_or(placingOrder);
    copy.placedOrderId = changes.placedOrderId;
    copy.errorMessage = std::move(changes.errorMessage);
    copy.orderErrorMessage = std::move(changes.orderErrorMessage);
    return copy;
}

PresaleDetailBloc::PresaleDetailBloc(std::shared_ptr<GetPresaleDetailUseCase> getDetail,
                                     std::shared_ptr<GetTermsStatusUseCase> getTermsStatus,
                                     std::shared_ptr<PlaceOrderUseCase> placeOrder)
    : m_getDetail(std::move(getDetail)), m_getTermsStatus(std::move(getTermsStatus)),
      m_placeOrder(std::move(placeOrder))
{
}

void PresaleDetailBloc::handle(PresaleDetailEvent event)
{
    std::visit(Overloaded{[this](PresaleDetailLoadRequested &request) { load(request.presaleId); },
                          [this](PresaleOrderPlaceRequested &request) { place(std::move(request.params)); }},
               event);
}

QCoro::Task<> PresaleDetailBloc::load(int presaleId)
{
    auto self = keepAlive();
    // Drops earlier messages but keeps a presale loaded before, which therefore also survives a
    // failed reload.
    emit(state().copyWith({.status = PresaleDetailStatus::loading}));
    const PresaleResult<PresaleEntity> detail = co_await m_getDetail->call(presaleId);
    // The terms only fill a flag: their failure reads as not accepted.
    const QString buyer = QStringLiteral("buyer");
    const PresaleResult<bool> terms = co_await m_getTermsStatus->call(buyer);
    // Checked only after both requests have finished, so a failed detail request is reported once
    // the terms answer is in as well.
    if (detail.isLeft()) {
        emit(state().copyWith({.status = PresaleDetailStatus::failure, .errorMessage = detail.left().message}));
        co_return;
    }
    emit(state().copyWith({.status = PresaleDetailStatus::success,
                           .presale = detail.right(),
                           .termsAccepted = terms.isRight() && terms.right()}));
}

QCoro::Task<> PresaleDetailBloc::place(PlaceOrderParams params)
{
    auto self = keepAlive();
    // Raises the busy flag; both outcomes below must lower it, since copyWith() would otherwise
    // carry it on.
    emit(state().copyWith({.placingOrder = true}));
    const PresaleResult<int> result = co_await m_placeOrder->call(std::move(params));
    if (result.isLeft())
        emit(state().copyWith({.placingOrder = false, .orderErrorMessage = result.left().message}));
    else
        emit(state().copyWith({.placingOrder = false, .placedOrderId = result.right()}));
}

} // namespace kiru
