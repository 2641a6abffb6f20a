/*
 * Saves a rental offer form: the submit event starts a coroutine that emits saving, waits for the
 * use case and emits success with the offer's id or failure with a message.
 */
#include "features/rentals/presentation/states/rental_form_bloc.h"

#include "features/rentals/domain/usecases/rentals_use_cases.h"

namespace kiru {

RentalFormBloc::RentalFormBloc(std::shared_ptr<CreateOrUpdateRentalUseCase> save) : m_save(std::move(save)) {}

void RentalFormBloc::handle(RentalFormEvent event)
{
    // std::get throws for another alternative, so a second event type would need a visit here.
    submit(std::move(std::get<RentalFormSubmitRequested>(event).params));
}

QCoro::Task<> RentalFormBloc::submit(RentalFormParams params)
{
    auto self = keepAlive();
    RentalFormState saving = state();
    saving.status = RentalFormStatus::saving;
    saving.errorMessage.reset();
    emit(std::move(saving));
    const Result<int> result = co_await m_save->call(std::move(params));
    RentalFormState done = state();
    if (result.isLeft()) {
        // savedRentalBookId is not touched, so the id of an earlier save outlives a failure.
        done.status = RentalFormStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = RentalFormStatus::success;
        done.savedRentalBookId = result.right();
        done.errorMessage.reset();
    }
    emit(std::move(done));
}

} // namespace kiru
