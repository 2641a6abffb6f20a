/*
 * Runs one donation submission for each request: handle unpacks the event and starts onSubmit,
 * which emits submitting, awaits the use case and then emits success or failure.
 */
#include "features/donations/presentation/states/donate_form_bloc.h"

#include "features/donations/domain/usecases/submit_donate_books_use_case.h"

namespace kiru {

DonateFormBloc::DonateFormBloc(std::shared_ptr<SubmitDonateBooksUseCase> submit) : m_submit(std::move(submit)) {}

void DonateFormBloc::handle(DonateFormEvent event)
{
    std::visit(Overloaded{[this](DonateFormSubmitRequested &e) { onSubmit(e.params); }}, event);
}

QCoro::Task<> DonateFormBloc::onSubmit(DonateBookParams params)
{
    // Holds the bloc across the await, because emit is still called on it after the reply arrives.
    auto self = keepAlive();
    emit(DonateFormState{DonateFormStatus::submitting, std::nullopt});
    const Result<Unit> result = co_await m_submit->call(std::move(params));
    if (result.isLeft())
        emit(DonateFormState{DonateFormStatus::failure, result.left().message});
    else
        emit(DonateFormState{DonateFormStatus::success, std::nullopt});
}

} // namespace kiru
