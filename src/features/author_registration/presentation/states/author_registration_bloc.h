#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/author_registration/presentation/states/author_registration_state.h"

namespace kiru {

class GetAuthorRegistrationStatusUseCase;
class SubmitAuthorRegistrationUseCase;

// The author registration page's work with the web service: loading the
// user's current application and sending a new one. Each result is folded
// into the state current when it arrives; a submit leaves the loaded
// application as it is.
class AuthorRegistrationBloc : public Bloc<AuthorRegistrationEvent, AuthorRegistrationState> {
public:
    AuthorRegistrationBloc(std::shared_ptr<GetAuthorRegistrationStatusUseCase> getStatus,
                           std::shared_ptr<SubmitAuthorRegistrationUseCase> submit);

protected:
    void handle(AuthorRegistrationEvent event) override;

private:
    QCoro::Task<> onLoad();
    QCoro::Task<> onSubmit(AuthorRegistrationSubmitRequested event);
    // The current state without its message, as every new state starts.
    AuthorRegistrationState next() const;

    std::shared_ptr<GetAuthorRegistrationStatusUseCase> m_getStatus;
    std::shared_ptr<SubmitAuthorRegistrationUseCase> m_submit;
};

} // namespace kiru
