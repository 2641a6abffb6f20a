/*
 * Replaces real time for views with a clock that moves only when the test says so. Timers made by
 * the clock enter themselves in its list, and advancing picks the earliest due one again and
 * again, sets the time to that moment and calls it. Views and test thus share one idea of now.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/utils/view_clock.h"

namespace kiru::test {

// A clock for views that the test moves by hand: advance() runs every tick
// that falls due on the way, in time order, so countdowns and autoplay are
// checked without waiting. Installed for the views built while it lives.
class ManualViewClock : public ViewClock, public std::enable_shared_from_this<ManualViewClock> {
public:
    explicit ManualViewClock(QDateTime start = QDateTime(QDate(2026, 12, 1), QTime(12, 0))) : m_now(std::move(start)) {}

    static std::shared_ptr<ManualViewClock> install(QDateTime start = QDateTime(QDate(2026, 12, 1), QTime(12, 0)))
    {
        auto clock = std::make_shared<ManualViewClock>(std::move(start));
        ViewClock::install(clock);
        return clock;
    }
    ~ManualViewClock() override = default;

    QDateTime now() const override { return m_now; }

    std::unique_ptr<PeriodicTimer> periodicTimer(std::function<void()> onTick) override
    {
        // Handing out shared ownership requires the clock itself to be held by a shared pointer,
        // as install() arranges.
        return std::make_unique<Timer>(shared_from_this(), std::move(onTick));
    }

    // Moves the time without running any tick; only advance() does that.
    void setNow(const QDateTime &now) { m_now = now; }

    void advance(qint64 ms)
    {
        const QDateTime end = m_now.addMSecs(ms);
        // Searches anew after each tick, because a callback may start, stop or create timers. With
        // a period of 1000, advancing 2500 ticks at 1000 and 2000, and the next due time is 3000.
        for (;;) {
            Timer *next = nullptr;
            for (Timer *timer : std::as_const(m_timers)) {
                // The strict comparison lets the timer created first go first when two are due
                // together.
                if (timer->active && timer->due <= end && (!next || timer->due < next->due))
                    next = timer;
            }
            if (!next)
                break;
            m_now = next->due;
            // Rescheduled before the callback, so a stop or restart made inside it is not
            // overwritten afterwards.
            next->due = next->due.addMSecs(next->period);
            next->onTick();
        }
        m_now = end;
    }

    int activeTimers() const
    {
        return int(std::count_if(m_timers.begin(), m_timers.end(), [](const Timer *t) { return t->active; }));
    }

private:
    struct Timer : PeriodicTimer {
        Timer(std::shared_ptr<ManualViewClock> clock, std::function<void()> tick)
            : owner(std::move(clock)), onTick(std::move(tick))
        {
            owner->m_timers.append(this);
        }
        // The clock's list holds plain pointers, so a timer must leave it before it is gone.
        ~Timer() override { owner->m_timers.removeOne(this); }
        void start(int periodMs) override
        {
            period = periodMs;
            // Starting again counts a full period from the clock's current time and drops the
            // earlier due time.
            due = owner->m_now.addMSecs(periodMs);
            active = true;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
        int periodMs() const override { return period; }

        // Keeps the clock alive as long as the timer, whose destructor still needs the list.
        std::shared_ptr<ManualViewClock> owner;
        std::function<void()> onTick;
        QDateTime due;
        int period = 0;
        bool active = false;
    };

    QDateTime m_now;
    QList<Timer *> m_timers;
};

// Restores the system clock when the test's scope ends.
struct ManualClockScope {
    std::shared_ptr<ManualViewClock> clock = ManualViewClock::install();
    ~ManualClockScope() { ViewClock::install(nullptr); }
};

} // namespace kiru::test
