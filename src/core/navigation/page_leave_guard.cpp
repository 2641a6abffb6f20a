/*
 * Finds the guard of a page and awaits its answer, for one page or for a list asked in order.
 */
#include "core/navigation/page_leave_guard.h"

#include <QPointer>

#include "core/navigation/page_part.h"

namespace kiru {

PageLeaveGuard *pageLeaveGuardOf(QWidget *page)
{
    return pagePartOf<PageLeaveGuard>(page);
}

QCoro::Task<bool> confirmLeave(QWidget *page)
{
    PageLeaveGuard *guard = pageLeaveGuardOf(page);
    if (!guard)
        co_return true;
    // The page may be deleted while its guard waits for an answer; gone by then, it counts as a
    // refusal, so callers do not go on with it.
    const QPointer<QWidget> alive(page);
    const bool answer = co_await guard->canLeave();
    co_return answer && !alive.isNull();
}

QCoro::Task<bool> confirmLeavePages(QList<QPointer<QWidget>> pages)
{
    for (const QPointer<QWidget> &page : pages) {
        if (!page)
            continue;
        const bool leave = co_await confirmLeave(page.data());
        if (!leave)
            co_return false;
    }
    co_return true;
}

} // namespace kiru
