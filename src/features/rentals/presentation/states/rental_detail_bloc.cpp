/*
 * Loads one rental offer and sends rental requests for it, with both reported through one state.
 * Each load takes a ticket, and settledReload() decides with it whether the answer yields a new
 * state. submitRequest() pairs its request with a RentalRequestWait, which send() settles with the
 * answer or close() settles early. Open waits stay in m_waits so that close() can reach them.
 */
#include "features/rentals/presentation/states/rental_detail_bloc.h"

#include <qcoro/qcorosignal.h>

#include "core/state/settled_reload.h"
#include "features/rentals/domain/usecases/rentals_use_cases.h"

namespace kiru {

RentalDetailState RentalDetailState::copyWith(RentalDetailStatus next, RentalDetailChanges changes) const
{
    // Built from an empty state, so a field added to RentalDetailState falls back to its default
    // unless it is carried over here, as refreshNotice is.
    RentalDetailState copy;
    copy.status = next;
    copy.refreshNotice = refreshNotice;
    if (changes.rental)
        copy.rental = std::move(changes.rental);
    else
        copy.rental = rental;
    // Taken even when none is given, which is how each step clears the last error.
    copy.errorMessage = std::move(changes.errorMessage);
    // Clearing wins over a request message given in the same changes.
    if (changes.clearRequestMessage)
        return copy;
    if (changes.requestMessage)
        copy.requestMessage = std::move(changes.requestMessage);
    else
        copy.requestMessage = requestMessage;
    return copy;
}

void RentalRequestWait::settle(std::optional<QString> outcome)
{
    if (m_settled)
        return;
    m_settled = true;
    // Stored before the signal goes out, because a waiter resumed by it reads outcome() at once.
    m_outcome = std::move(outcome);
    Q_EMIT settled();
}

RentalDetailBloc::RentalDetailBloc(std::shared_ptr<GetRentalDetailUseCase> getDetail,
                                   std::shared_ptr<RequestRentalUseCase> requestRental)
    : m_getDetail(std::move(getDetail)), m_requestRental(std::move(requestRental))
{
}

void RentalDetailBloc::handle(RentalDetailEvent event)
{
    std::visit(Overloaded{[this](RentalDetailLoadRequested &request) { load(request.id); },
                          [this](RentalDetailRefreshRequested &request) { load(request.id); },
                          [this](RentalDetailRequestSubmitted &request) { submitRequest(std::move(request.params)); }},
               event);
}

QCoro::Task<> RentalDetailBloc::load(int id)
{
    // Left before a ticket is taken or a state emitted, so such an id does not disturb a load
    // under way.
    if (id <= 0)
        co_return;
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    emit(state().copyWith(RentalDetailStatus::loading, {.clearRequestMessage = true}));
    const Result<RentalDetailEntity> result = co_await m_getDetail->call(id);
    // Read after the wait. A lone load finds its own loading status here, so this is false; it is
    // true when a request or another load moved the state on meanwhile.
    const bool shown =
        state().status == RentalDetailStatus::success || state().status == RentalDetailStatus::requesting;
    const auto next = settledReload(
        ticket, result, state(), shown,
        [](RentalDetailState &kept, const RentalDetailEntity &rental) {
            // The error goes, while a request message that arrived during the load stays.
            kept = kept.copyWith(RentalDetailStatus::success, {.rental = rental});
        },
        [](RentalDetailState &kept, const QString &message) {
            kept = kept.copyWith(RentalDetailStatus::failure, {.errorMessage = message});
        });
    if (next)
        emit(*next);
}

QCoro::Task<std::optional<QString>> RentalDetailBloc::submitRequest(RentalRequestParams params)
{
    if (isClosed())
        co_return QString::fromLatin1(kClosedRequestText);
    auto self = keepAlive();
    auto wait = std::make_shared<RentalRequestWait>();
    m_waits.append(wait);
    send(std::move(params), wait);
    // send() may settle the wait before it returns. The signal has then already gone out, and
    // waiting for it would never end.
    if (!wait->isSettled())
        co_await qCoro(wait.get(), &RentalRequestWait::settled);
    m_waits.removeOne(wait);
    co_return std::optional<QString>(wait->outcome());
}

QCoro::Task<> RentalDetailBloc::send(RentalRequestParams params, std::shared_ptr<RentalRequestWait> wait)
{
    auto self = keepAlive();
    emit(state().copyWith(RentalDetailStatus::requesting, {.clearRequestMessage = true}));
    const Result<QString> result = co_await m_requestRental->call(std::move(params));
    // A failed request leaves the offer on show: the page that sent it
    // reports the text.
    if (result.isLeft()) {
        const QString text = result.left().message;
        // The state is emitted before the wait is settled, so whoever resumes finds the request
        // already finished in the state.
        emit(state().copyWith(RentalDetailStatus::success, {.errorMessage = text}));
        wait->settle(text);
    } else {
        emit(state().copyWith(RentalDetailStatus::success, {.requestMessage = result.right()}));
        wait->settle(std::nullopt);
    }
}

void RentalDetailBloc::close()
{
    // Closed first, so a waiter that tries again as it resumes is turned away by the isClosed()
    // check.
    Bloc::close();
    // Nobody will see the answer through this holder: whoever waits gets
    // a failure now and may try again.
    const QList<std::shared_ptr<RentalRequestWait>> waits = m_waits;
    // Walks a copy, because settling can resume submitRequest(), which removes its wait from
    // m_waits during the loop.
    for (const std::shared_ptr<RentalRequestWait> &wait : waits)
        wait->settle(QString::fromLatin1(kClosedRequestText));
}

} // namespace kiru

#include "moc_rental_detail_bloc.cpp"
