/*
 * Holds the state of one swap's page and runs its load, offer and cancel requests. handle() sends
 * each event to a coroutine that emits a busy state, awaits its use case and emits the outcome.
 * New states are derived with copyWith() from the state current at that moment, so what another
 * handler changed during the wait is carried over.
 */
#include "features/exchange/presentation/states/exchange_detail_bloc.h"

#include "features/exchange/domain/usecases/exchange_use_cases.h"

namespace kiru {

ExchangeDetailState ExchangeDetailState::copyWith(Changes changes) const
{
    ExchangeDetailState copy = *this;
    if (changes.status)
        copy.status = *changes.status;
    if (changes.exchange)
        copy.exchange = std::move(changes.exchange);
    // Assigned unconditionally, unlike the other fields: a copy that names no error message drops
    // the old one.
    copy.errorMessage = std::move(changes.errorMessage);
    // Clearing wins if a change asks for both, so the given message is then ignored.
    if (changes.clearActionMessage)
        copy.actionMessage.reset();
    else if (changes.actionMessage)
        copy.actionMessage = std::move(changes.actionMessage);
    if (changes.isActionLoading)
        copy.isActionLoading = *changes.isActionLoading;
    if (changes.cancelled)
        copy.cancelled = *changes.cancelled;
    return copy;
}

ExchangeDetailBloc::ExchangeDetailBloc(std::shared_ptr<GetExchangeDetailUseCase> getDetail,
                                       std::shared_ptr<MakeExchangeOfferUseCase> makeOffer,
                                       std::shared_ptr<CancelExchangeUseCase> cancel)
    : m_getDetail(std::move(getDetail)), m_makeOffer(std::move(makeOffer)), m_cancel(std::move(cancel))
{
}

// The returned tasks are not awaited, so a load and an action can overlap. Arguments go in by
// value because the event is gone once this returns.
void ExchangeDetailBloc::handle(ExchangeDetailEvent event)
{
    std::visit(Overloaded{
                   [this](ExchangeDetailLoadRequested &e) { onLoad(e.exchangeId); },
                   [this](ExchangeOfferRequested &e) { onOffer(e.exchangeId, std::move(e.offeredTitle)); },
                   [this](ExchangeCancelRequested &e) { onCancel(e.exchangeId); },
               },
               event);
}

QCoro::Task<> ExchangeDetailBloc::onLoad(int exchangeId)
{
    // Holds the bloc until the coroutine ends, so it still exists when the awaited call resumes.
    auto self = keepAlive();
    emit(state().copyWith({.status = ExchangeDetailStatus::loading, .clearActionMessage = true}));
    const Result<ExchangeDetailEntity> result = co_await m_getDetail->call(exchangeId);
    // A failure leaves `exchange` as it was, so details from an earlier load remain in the state.
    if (result.isLeft())
        emit(state().copyWith({.status = ExchangeDetailStatus::failure, .errorMessage = result.left().message}));
    else
        emit(state().copyWith({.status = ExchangeDetailStatus::success, .exchange = result.right()}));
}

QCoro::Task<> ExchangeDetailBloc::onOffer(int exchangeId, QString offeredTitle)
{
    auto self = keepAlive();
    // Only the action flag is raised; `status` stays, so the loaded swap is not reported as
    // loading again.
    emit(state().copyWith({.clearActionMessage = true, .isActionLoading = true}));
    const MakeExchangeOfferParams params{exchangeId, offeredTitle};
    const Result<QString> result = co_await m_makeOffer->call(params);
    // Refusal and success both end up in actionMessage, with nothing in the state to tell them
    // apart.
    const QString message = result.isLeft() ? result.left().message : result.right();
    emit(state().copyWith({.actionMessage = message, .isActionLoading = false}));
}

QCoro::Task<> ExchangeDetailBloc::onCancel(int exchangeId)
{
    auto self = keepAlive();
    emit(state().copyWith({.clearActionMessage = true, .isActionLoading = true}));
    const Result<QString> result = co_await m_cancel->call(exchangeId);
    // `cancelled` is set on success alone; a refusal changes just the message and the flag.
    if (result.isLeft())
        emit(state().copyWith({.actionMessage = result.left().message, .isActionLoading = false}));
    else
        emit(state().copyWith({.actionMessage = result.right(), .isActionLoading = false, .cancelled = true}));
}

} // namespace kiru
