#include "core/navigation/page_leave_guard.h"

#include <QPointer>

namespace kiru {

QCoro::Task<bool> confirmLeave(QWidget *page)
{
    auto *guard = dynamic_cast<PageLeaveGuard *>(page);
    if (!guard)
        co_return true;
    const QPointer<QWidget> alive(page);
    const bool answer = co_await guard->canLeave();
    co_return answer && !alive.isNull();
}

} // namespace kiru
