#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/donations/presentation/states/donate_form_state.h"

namespace kiru {

class SubmitDonateBooksUseCase;

// Sends the donation form: idle, submitting, then success or failure with
// the service's message (the form may be sent again after a failure).
class DonateFormBloc : public Bloc<DonateFormEvent, DonateFormState> {
public:
    explicit DonateFormBloc(std::shared_ptr<SubmitDonateBooksUseCase> submit);

protected:
    void handle(DonateFormEvent event) override;

private:
    QCoro::Task<> onSubmit(DonateBookParams params);

    std::shared_ptr<SubmitDonateBooksUseCase> m_submit;
};

} // namespace kiru
