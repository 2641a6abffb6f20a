#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

namespace kiru {

// A repeating timer of a view: calls its tick action once per period while
// it runs. Destroying it stops it.
class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default;
    // Starts anew: the first tick comes one whole period from now.
    virtual void start(int periodMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int periodMs() const = 0;
};

// The time and the timers of views that count down or advance on their own
// (event countdowns, slide autoplay). Tests install a clock they move by
// hand, so such views are checked without waiting.
class ViewClock {
public:
    virtual ~ViewClock() = default;
    virtual QDateTime now() const = 0;
    virtual std::unique_ptr<PeriodicTimer> periodicTimer(std::function<void()> onTick) = 0;

    // The clock views use: the system's, unless one was installed.
    static std::shared_ptr<ViewClock> current();
    // Installs a clock for the views built afterwards; null restores the
    // system's.
    static void install(std::shared_ptr<ViewClock> clock);
};

} // namespace kiru
