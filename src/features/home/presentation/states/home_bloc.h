#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/home/presentation/states/home_state.h"

namespace kiru {

class GetHomeFeedUseCase;

// The one home feed of the app, shared by the home page and the page
// navigation's reload; never closed. The first load shows a loading state;
// while a feed is held, loads run without one and a failure keeps the feed
// (refreshFailed tells it). An older load's feed is dropped only once a newer
// load's feed is shown.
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
    // A load failed while a feed is shown; the feed stays.
    void refreshFailed(const QString &message);

protected:
    void handle(HomeEvent event) override;

private:
    QCoro::Task<> onLoad(HomeLoadRequested event);

    std::shared_ptr<GetHomeFeedUseCase> m_getHomeFeed;
    quint64 m_started = 0;
    LatestRequest m_latest;
};

} // namespace kiru
