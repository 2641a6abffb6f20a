/*
 * Sends a submitted buyer request through the use case and emits Saving, then Success or Failure
 * once the answer is in.
 */
#include "features/catalog/presentation/states/buyer_request_form_bloc.h"

#include "features/catalog/domain/usecases/catalog_use_cases.h"

namespace kiru {

BuyerRequestFormBloc::BuyerRequestFormBloc(std::shared_ptr<CreateBuyerRequestUseCase> create)
    : m_create(std::move(create))
{
}

void BuyerRequestFormBloc::handle(BuyerRequestFormEvent event)
{
    std::visit([this](BuyerRequestFormSubmitRequested &request) { submit(std::move(request.params)); }, event);
}

QCoro::Task<> BuyerRequestFormBloc::submit(BuyerRequestParams params)
{
    auto self = keepAlive();
    // Passing no message here drops the one from an earlier failed attempt.
    emit({BuyerRequestFormStatus::Saving, std::nullopt});
    // The params are moved away, so they can't be read after this call.
    const Result<Unit> result = co_await m_create->call(std::move(params));
    if (result.isLeft())
        emit({BuyerRequestFormStatus::Failure, result.left().message});
    else
        emit({BuyerRequestFormStatus::Success, std::nullopt});
}

} // namespace kiru
