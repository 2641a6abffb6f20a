/*
 * Runs the three steps behind creating a campaign: reading the two gates, accepting the author
 * terms and submitting. Each step is a coroutine started from handle() that publishes a state
 * before its request and another with the outcome. Every new state is copied from the current one
 * after the wait, not from a copy taken before it, so changes published meanwhile by another step
 * are kept.
 */
#include "features/presales/presentation/states/presale_create_bloc.h"

#include "features/presales/domain/usecases/presale_use_cases.h"

namespace kiru {

namespace {

const QString kAuthorTerms = QStringLiteral("author");

} // namespace

// The id and the message are overwritten even when not given, so they last for one state: after a
// failure with a message, the next plain copyWith() carries none.
PresaleCreateState PresaleCreateState::copyWith(std::optional<int> createdId, std::optional<QString> message) const
{
    PresaleCreateState copy = *this;
    copy.createdPresaleId = createdId;
    copy.errorMessage = std::move(message);
    return copy;
}

PresaleCreateBloc::PresaleCreateBloc(std::shared_ptr<GetAuthorStatusUseCase> authorStatus,
                                     std::shared_ptr<GetTermsStatusUseCase> termsStatus,
                                     std::shared_ptr<AcceptTermsUseCase> accept,
                                     std::shared_ptr<CreatePresaleUseCase> create)
    : m_authorStatus(std::move(authorStatus)), m_termsStatus(std::move(termsStatus)), m_accept(std::move(accept)),
      m_create(std::move(create))
{
}

void PresaleCreateBloc::handle(PresaleCreateEvent event)
{
    std::visit(Overloaded{[this](PresaleCreateInitRequested &) { init(); },
                          [this](PresaleCreateAcceptTermsRequested &) { acceptTerms(); },
                          [this](PresaleCreateSubmitRequested &request) { submit(std::move(request.params)); }},
               event);
}

QCoro::Task<> PresaleCreateBloc::init()
{
    // Holds the bloc alive across the waits below, as the coroutine goes on using its members
    // afterwards.
    auto self = keepAlive();
    PresaleCreateState loading = state().copyWith();
    loading.initStatus = PresaleCreateInitStatus::loading;
    emit(loading);
    const PresaleResult<AuthorStatusEntity> author = co_await m_authorStatus->call();
    // The success test comes first, so the right side is read only when there is one; a failed
    // request gives false.
    const bool isAuthor = author.isRight() && author.right().isAuthor;
    // Asked even for a non-author: the two answers arrive together.
    const PresaleResult<bool> terms = co_await m_termsStatus->call(kAuthorTerms);
    PresaleCreateState ready = state().copyWith();
    ready.initStatus = PresaleCreateInitStatus::ready;
    ready.isAuthor = isAuthor;
    ready.termsAccepted = terms.isRight() && terms.right();
    emit(ready);
}

QCoro::Task<> PresaleCreateBloc::acceptTerms()
{
    auto self = keepAlive();
    // A second request while one is under way is dropped, so a double click sends one acceptance.
    if (m_accepting)
        co_return;
    m_accepting = true;
    // Lets the page disable its button at once.
    emit(state().copyWith());
    const PresaleResult<QString> result = co_await m_accept->call(kAuthorTerms);
    // Cleared before either outcome is published, so a listener that asks isAccepting() on that
    // state already gets false.
    m_accepting = false;
    if (result.isLeft()) {
        PresaleCreateState failed = state().copyWith(std::nullopt, result.left().message);
        // Copied along by copyWith(), so it only grows: two refusals give 1, then 2, while a
        // submit in between leaves it at 1.
        ++failed.acceptFailures;
        emit(failed);
        co_return;
    }
    PresaleCreateState accepted = state().copyWith();
    accepted.termsAccepted = true;
    emit(accepted);
}

QCoro::Task<> PresaleCreateBloc::submit(CreatePresaleParams params)
{
    auto self = keepAlive();
    PresaleCreateState submitting = state().copyWith();
    submitting.submitStatus = PresaleCreateSubmitStatus::submitting;
    // copyWith() keeps this flag, so a refusal from an earlier attempt would otherwise still be
    // set during the new one.
    submitting.requiresAuthorRegistration = false;
    emit(submitting);
    const PresaleResult<int> result = co_await m_create->call(std::move(params));
    if (result.isLeft()) {
        const PresaleFailure &failure = result.left();
        PresaleCreateState failed = state().copyWith(std::nullopt, failure.message);
        failed.submitStatus = PresaleCreateSubmitStatus::failure;
        // This one failure code is singled out from the others; the message is passed on either
        // way.
        failed.requiresAuthorRegistration = failure.code == QLatin1String("author_registration_required");
        emit(failed);
        co_return;
    }
    PresaleCreateState created = state().copyWith(result.right());
    created.submitStatus = PresaleCreateSubmitStatus::success;
    emit(created);
}

} // namespace kiru
