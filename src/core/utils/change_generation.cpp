#include "core/utils/change_generation.h"

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

namespace kiru {

namespace {

// Only the GUI thread sends requests and reads the number.
std::uint64_t g_changesSent = 0;

struct ChangeWaiter {
    QPointer<QObject> context;
    std::function<void()> callback;
};

std::vector<ChangeWaiter> &changeWaiters()
{
    static std::vector<ChangeWaiter> waiters;
    return waiters;
}

} // namespace

std::uint64_t changeGeneration()
{
    return g_changesSent;
}

void countChangeSent()
{
    ++g_changesSent;
    // Those waiting now; a callback may wait for the change after.
    const std::vector<ChangeWaiter> waiting = std::exchange(changeWaiters(), {});
    for (const ChangeWaiter &waiter : waiting) {
        if (waiter.context)
            waiter.callback();
    }
}

void afterNextChange(QObject *context, std::function<void()> callback)
{
    changeWaiters().push_back({context, std::move(callback)});
}

} // namespace kiru
