/*
 * Carries the submission of a new swap listing: the event's parameters go to the create use case,
 * and the state moves through saving to success with the new id, or to failure with its message.
 */
#include "features/exchange/presentation/states/exchange_form_bloc.h"

#include "features/exchange/domain/usecases/exchange_use_cases.h"

namespace kiru {

ExchangeFormState ExchangeFormState::copyWith(ExchangeFormStatus next, std::optional<int> savedId,
                                              std::optional<QString> error) const
{
    ExchangeFormState copy;
    copy.status = next;
    // A saved id outlives later attempts: after 7 was saved, a failing second submit still carries
    // 7.
    copy.savedExchangeId = savedId ? savedId : savedExchangeId;
    copy.errorMessage = std::move(error);
    return copy;
}

ExchangeFormBloc::ExchangeFormBloc(std::shared_ptr<CreateExchangeUseCase> create) : m_create(std::move(create)) {}

void ExchangeFormBloc::handle(ExchangeFormSubmitRequested event)
{
    onSubmit(std::move(event.params));
}

QCoro::Task<> ExchangeFormBloc::onSubmit(CreateExchangeParams params)
{
    // Held across the co_await, because state() and emit() are used after it.
    auto self = keepAlive();
    emit(state().copyWith(ExchangeFormStatus::saving));
    const Result<CreateExchangeResult> result = co_await m_create->call(std::move(params));
    if (result.isLeft())
        emit(state().copyWith(ExchangeFormStatus::failure, std::nullopt, result.left().message));
    else
        emit(state().copyWith(ExchangeFormStatus::success, result.right().exchangeId));
}

} // namespace kiru
