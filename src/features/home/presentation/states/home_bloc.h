#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/home/presentation/states/home_state.h"

namespace kiru {

class GetHomeFeedUseCase;

// The one home feed of the app, shared by the home page and the page
// navigation's reload; never closed. The first load shows a loading state;
// while a feed is held, loads run without one and a failure keeps the feed.
// The newest load wins: a result older than one already applied is dropped.
// Every load announces its end (loadEnded), also when its state equals the
// one before, so a refresh indicator always stops.
class HomeBloc : public Bloc<HomeEvent, HomeState> {
    Q_OBJECT
public:
    explicit HomeBloc(std::shared_ptr<GetHomeFeedUseCase> getHomeFeed);

    // The number the next load will take; a load's end carries its own.
    quint64 nextLoadNumber() const { return m_started + 1; }

Q_SIGNALS:
    void loadEnded(quint64 loadNumber);

protected:
    void handle(HomeEvent event) override;

private:
    QCoro::Task<> onLoad(HomeLoadRequested event);

    std::shared_ptr<GetHomeFeedUseCase> m_getHomeFeed;
    quint64 m_started = 0;
    quint64 m_applied = 0;
};

} // namespace kiru
