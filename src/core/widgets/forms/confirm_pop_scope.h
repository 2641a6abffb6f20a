#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include "core/navigation/page_leave_guard.h"

namespace kiru {

// Wraps a form page and keeps the user from losing input by accident: while
// the form is dirty or saving, leaving the page through a back action asks
// first. A page that pops itself (after a successful save) is not asked.
class ConfirmPopScope : public QWidget, public PageLeaveGuard {
    Q_OBJECT
public:
    static constexpr const char *kUnsavedMessage = "You have unsaved changes. Discard them and leave this page?";
    static constexpr const char *kSavingMessage = "A save is in progress. Leave anyway?";

    explicit ConfirmPopScope(QWidget *child = nullptr, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    // The usual child of a form page: its content, taking the height, above
    // the bar that saves it.
    void setFormChild(QWidget *content, QWidget *submitBar);
    QWidget *child() const { return m_child; }

    void setDirty(bool dirty) { m_dirty = dirty; }
    void setSaving(bool saving) { m_saving = saving; }
    bool isDirty() const { return m_dirty; }
    bool isSaving() const override { return m_saving; }
    // The question is open (until its answer has been taken).
    bool isAsking() const { return m_asking; }

    // Whether the page may be left now: at once when the form is clean and
    // idle, else after the user confirmed. A second ask while the question
    // is open answers false.
    QCoro::Task<bool> canLeave() override;
    bool holdsUnsavedInput() const override { return m_dirty || m_saving; }

    // The guard of a page: the page itself or the first guard inside it.
    static ConfirmPopScope *of(QWidget *page);

private:
    QWidget *m_child = nullptr;
    bool m_dirty = false;
    bool m_saving = false;
    bool m_asking = false;
};

} // namespace kiru
