/*
 * Supplies views with the real time and Qt timers, and holds the one clock shared by the process.
 * The system clock is created on first use, when no other has been installed.
 */
#include "core/utils/view_clock.h"

#include <QTimer>

namespace kiru {

namespace {

class SystemPeriodicTimer : public PeriodicTimer {
public:
    explicit SystemPeriodicTimer(std::function<void()> onTick)
    {
        // The timer is a member and the sender, so the connection ends with this object and the
        // action is not called after that.
        QObject::connect(&m_timer, &QTimer::timeout, [onTick = std::move(onTick)] { onTick(); });
    }

    void start(int periodMs) override { m_timer.start(periodMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int periodMs() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

class SystemViewClock : public ViewClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::unique_ptr<PeriodicTimer> periodicTimer(std::function<void()> onTick) override
    {
        return std::make_unique<SystemPeriodicTimer>(std::move(onTick));
    }
};

std::shared_ptr<ViewClock> &installedViewClock()
{
    static std::shared_ptr<ViewClock> clock;
    return clock;
}

} // namespace

std::shared_ptr<ViewClock> ViewClock::current()
{
    std::shared_ptr<ViewClock> &clock = installedViewClock();
    // This also runs after install was given null. Callers that still hold the earlier clock keep
    // it alive through their own pointer.
    if (!clock)
        clock = std::make_shared<SystemViewClock>();
    return clock;
}

void ViewClock::install(std::shared_ptr<ViewClock> clock)
{
    installedViewClock() = std::move(clock);
}

} // namespace kiru
