#pragma once

#include <QList>
#include <QPointer>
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
    // Whether the page holds input that building it afresh would lose; a
    // guard that cannot tell says yes.
    virtual bool holdsUnsavedInput() const { return true; }
    // Whether the page is still sending what it saves: left now, its change
    // lands after the page below is shown again.
    virtual bool isSaving() const { return false; }
};

// The guard of a page: the page itself when it guards itself, else the first
// guard among its widgets (a form page wraps its view in ConfirmPopScope).
PageLeaveGuard *pageLeaveGuardOf(QWidget *page);

// Whether the page may be left: its guard's answer when it has one, else
// yes at once (without suspending, so callers keep their frame).
QCoro::Task<bool> confirmLeave(QWidget *page);

// Whether all of these pages may be left: each guard is asked in turn and
// the first refusal ends the questions. Pages gone meanwhile are skipped;
// without a question the answer comes at once.
QCoro::Task<bool> confirmLeavePages(QList<QPointer<QWidget>> pages);

} // namespace kiru
