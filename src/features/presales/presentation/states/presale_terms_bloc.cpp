/*
 * Reads whether terms of a given type are accepted, and records their acceptance. Each handler
 * publishes a busy state, awaits its use case and publishes the result through copyWith(), which
 * carries the accepted flag along.
 */
#include "features/presales/presentation/states/presale_terms_bloc.h"

#include "features/presales/domain/usecases/presale_use_cases.h"

namespace kiru {

// An empty nextAccepted keeps the present flag, whereas an explicit false overwrites it. The
// message is replaced each time, so a state made without one clears the last error.
PresaleTermsState PresaleTermsState::copyWith(PresaleTermsStatus next, std::optional<bool> nextAccepted,
                                              std::optional<QString> message) const
{
    PresaleTermsState copy;
    copy.status = next;
    copy.accepted = nextAccepted.value_or(accepted);
    copy.errorMessage = std::move(message);
    return copy;
}

PresaleTermsBloc::PresaleTermsBloc(std::shared_ptr<GetTermsStatusUseCase> getStatus,
                                   std::shared_ptr<AcceptTermsUseCase> accept)
    : m_getStatus(std::move(getStatus)), m_accept(std::move(accept))
{
}

void PresaleTermsBloc::handle(PresaleTermsEvent event)
{
    std::visit(Overloaded{[this](PresaleTermsCheckRequested &request) { check(std::move(request.type)); },
                          [this](PresaleTermsAcceptRequested &request) { accept(std::move(request.type)); }},
               event);
}

QCoro::Task<> PresaleTermsBloc::check(QString type)
{
    auto self = keepAlive();
    emit(state().copyWith(PresaleTermsStatus::loading));
    const PresaleResult<bool> result = co_await m_getStatus->call(std::move(type));
    // The state is read again after the await. If an accept finished meanwhile, a failed check
    // keeps its accepted = true and changes only the status and message.
    if (result.isLeft())
        emit(state().copyWith(PresaleTermsStatus::failure, std::nullopt, result.left().message));
    else
        emit(state().copyWith(PresaleTermsStatus::ready, result.right()));
}

QCoro::Task<> PresaleTermsBloc::accept(QString type)
{
    auto self = keepAlive();
    emit(state().copyWith(PresaleTermsStatus::accepting));
    const PresaleResult<QString> result = co_await m_accept->call(std::move(type));
    if (result.isLeft())
        emit(state().copyWith(PresaleTermsStatus::failure, std::nullopt, result.left().message));
    else
        emit(state().copyWith(PresaleTermsStatus::accepted, true));
}

} // namespace kiru
