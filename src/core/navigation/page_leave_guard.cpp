#include "core/navigation/page_leave_guard.h"

#include <QPointer>

namespace kiru {

PageLeaveGuard *pageLeaveGuardOf(QWidget *page)
{
    if (!page)
        return nullptr;
    if (auto *guard = dynamic_cast<PageLeaveGuard *>(page))
        return guard;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (auto *guard = dynamic_cast<PageLeaveGuard *>(widget))
            return guard;
    }
    return nullptr;
}

QCoro::Task<bool> confirmLeave(QWidget *page)
{
    PageLeaveGuard *guard = pageLeaveGuardOf(page);
    if (!guard)
        co_return true;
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
