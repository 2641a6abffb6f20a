#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace kiru {

// A page that may refuse to be left (a form with unsaved changes asks first).
// Back, Parent page and Reload of the page navigation and the shell's back
// request ask the top page before they act.
class PageLeaveGuard {
public:
    virtual ~PageLeaveGuard() = default;
    virtual QCoro::Task<bool> canLeave() = 0;
};

// Whether the page may be left: its own answer when it guards itself, else
// yes at once (without suspending, so callers keep their frame).
QCoro::Task<bool> confirmLeave(QWidget *page);

} // namespace kiru
