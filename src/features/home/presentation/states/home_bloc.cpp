/*
 * Turns home events into loads and load results into states. A refresh is re-added as a forced
 * load, so both kinds share one path, in which the ticket decides how a finished load may change
 * what is shown.
 */
#include "features/home/presentation/states/home_bloc.h"

#include "features/home/domain/usecases/get_home_feed_use_case.h"

namespace kiru {

HomeBloc::HomeBloc(std::shared_ptr<GetHomeFeedUseCase> getHomeFeed) : m_getHomeFeed(std::move(getHomeFeed)) {}

void HomeBloc::handle(HomeEvent event)
{
    std::visit(Overloaded{
                   [this](HomeLoadRequested &e) { onLoad(e); },
                   [this](HomeRefreshRequested &) { add(HomeLoadRequested{true}); },
               },
               event);
}

QCoro::Task<> HomeBloc::onLoad(HomeLoadRequested event)
{
    auto self = keepAlive();
    // Taken before the first suspension, so numbers follow the order in which loads start, the
    // first being 1.
    const quint64 number = ++m_started;
    const LatestRequest::Ticket ticket = m_latest.start();
    if (!state().feed)
        emit(state().copyWith(HomeStatus::loading, std::nullopt, std::nullopt, state().fromCache));

    const Result<HomeFeedResult> result = co_await m_getHomeFeed->call(event.forceRefresh);
    // The held feed is looked up after the wait, since another load may have delivered one
    // meanwhile.
    switch (ticket.settle(result.isRight(), state().feed.has_value())) {
    case LatestRequest::Outcome::Drop:
        break;
    case LatestRequest::Outcome::ShowContent:
        emit(state().copyWith(HomeStatus::success, std::nullopt, result.right().feed, result.right().fromCache));
        break;
    case LatestRequest::Outcome::ShowError:
        emit(state().copyWith(HomeStatus::failure, result.left().message));
        break;
    case LatestRequest::Outcome::ShowMessage:
        Q_EMIT refreshFailed(result.left().message);
        break;
    }
    // Sent after a dropped result too; a page waiting for this number would otherwise keep its
    // indicator.
    Q_EMIT loadEnded(number);
}

} // namespace kiru

#include "moc_home_bloc.cpp"
