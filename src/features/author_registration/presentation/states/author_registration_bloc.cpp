/*
 * Runs the page's two requests as coroutines and publishes their progress as states. Each one
 * emits an in-progress state, awaits its use case, and then emits a state with the outcome. Both
 * build their states from next(), so a message from an earlier failure disappears as soon as new
 * work starts.
 */
#include "features/author_registration/presentation/states/author_registration_bloc.h"

#include "features/author_registration/domain/usecases/get_author_registration_status_use_case.h"
#include "features/author_registration/domain/usecases/submit_author_registration_use_case.h"

namespace kiru {

AuthorRegistrationBloc::AuthorRegistrationBloc(std::shared_ptr<GetAuthorRegistrationStatusUseCase> getStatus,
                                               std::shared_ptr<SubmitAuthorRegistrationUseCase> submit)
    : m_getStatus(std::move(getStatus)), m_submit(std::move(submit))
{
}

void AuthorRegistrationBloc::handle(AuthorRegistrationEvent event)
{
    // The returned tasks are not awaited: a QCoro task starts running at once, so handle() returns
    // at the first suspension and the rest follows when the reply arrives.
    std::visit(Overloaded{
                   [this](AuthorRegistrationLoadRequested &) { onLoad(); },
                   [this](AuthorRegistrationSubmitRequested &e) { onSubmit(std::move(e)); },
               },
               event);
}

AuthorRegistrationState AuthorRegistrationBloc::next() const
{
    AuthorRegistrationState state = this->state();
    state.errorMessage.reset();
    return state;
}

QCoro::Task<> AuthorRegistrationBloc::onLoad()
{
    // Held in the coroutine's frame until its end, because `this` is used again after the
    // co_await.
    auto self = keepAlive();
    AuthorRegistrationState loading = next();
    loading.loadStatus = AuthorRegistrationLoadStatus::loading;
    loading.submitStatus = AuthorRegistrationSubmitStatus::idle;
    emit(loading);

    const Result<AuthorRegistrationStatusResult> result = co_await m_getStatus->call();
    // Taken afresh, since the state may have moved on during the wait; reusing `loading` would
    // undo such changes.
    AuthorRegistrationState done = next();
    if (result.isLeft()) {
        done.loadStatus = AuthorRegistrationLoadStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        // An earlier application does not survive a reply without one.
        done.loadStatus = AuthorRegistrationLoadStatus::ready;
        done.registration = result.right().registration;
        done.canSubmit = result.right().canSubmit;
        done.submitStatus = AuthorRegistrationSubmitStatus::idle;
    }
    emit(done);
}

// The event is taken by value so that the coroutine's frame owns it; a reference to handle()'s
// event would dangle after the first suspension.
QCoro::Task<> AuthorRegistrationBloc::onSubmit(AuthorRegistrationSubmitRequested event)
{
    auto self = keepAlive();
    AuthorRegistrationState submitting = next();
    submitting.submitStatus = AuthorRegistrationSubmitStatus::submitting;
    emit(submitting);

    const AuthorRegistrationSubmitParams params = std::move(event.params);
    const Result<Unit> result = co_await m_submit->call(params);
    AuthorRegistrationState done = next();
    if (result.isLeft()) {
        done.submitStatus = AuthorRegistrationSubmitStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.submitStatus = AuthorRegistrationSubmitStatus::success;
        // Stays false until a later load brings the web service's own answer.
        done.canSubmit = false;
    }
    emit(done);
}

} // namespace kiru
