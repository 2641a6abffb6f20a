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
    const quint64 number = ++m_started;
    if (!state().feed)
        emit(state().copyWith(HomeStatus::loading, std::nullopt, std::nullopt, state().fromCache));

    const Result<HomeFeedResult> result = co_await m_getHomeFeed->call(event.forceRefresh);
    // A newer load already showed its result: this older one changes nothing.
    if (number > m_applied) {
        m_applied = number;
        if (result.isLeft()) {
            emit(state().copyWith(HomeStatus::failure, result.left().message));
        } else {
            const HomeFeedResult &loaded = result.right();
            emit(state().copyWith(HomeStatus::success, std::nullopt, loaded.feed, loaded.fromCache));
        }
    }
    Q_EMIT loadEnded(number);
}

} // namespace kiru

#include "moc_home_bloc.cpp"
