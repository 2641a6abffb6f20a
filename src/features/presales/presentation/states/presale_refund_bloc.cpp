/*
 * Sends one refund request and publishes submitting, then either submitted with the confirmation
 * or failure with the error.
 */
#include "features/presales/presentation/states/presale_refund_bloc.h"

#include "features/presales/domain/usecases/presale_use_cases.h"

namespace kiru {

PresaleRefundBloc::PresaleRefundBloc(std::shared_ptr<RequestPresaleRefundUseCase> requestRefund)
    : m_requestRefund(std::move(requestRefund))
{
}

void PresaleRefundBloc::handle(PresaleRefundSubmitRequested event)
{
    submit(std::move(event));
}

// The request is taken by value so that the coroutine frame owns its strings after handle()
// returns. Each state is written out in full, so no message from an earlier attempt carries over.
QCoro::Task<> PresaleRefundBloc::submit(PresaleRefundSubmitRequested request)
{
    auto self = keepAlive();
    emit({PresaleRefundStatus::submitting, std::nullopt, std::nullopt});
    const PresaleResult<QString> result =
        co_await m_requestRefund->call(request.orderId, std::move(request.refundType), std::move(request.notes));
    if (result.isLeft())
        emit({PresaleRefundStatus::failure, std::nullopt, result.left().message});
    else
        emit({PresaleRefundStatus::submitted, result.right(), std::nullopt});
}

} // namespace kiru
