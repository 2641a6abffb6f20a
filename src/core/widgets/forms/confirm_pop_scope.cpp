/*
 * Holds one form widget and decides whether its page may be left. The form reports its state
 * through the dirty and saving flags; canLeave() reads them when asked and either answers at once
 * or waits for a dialog.
 */
#include "core/widgets/forms/confirm_pop_scope.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/widgets/forms/leave_page_dialog.h"

namespace kiru {

ConfirmPopScope::ConfirmPopScope(QWidget *child, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("confirmPopScope"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        setChild(child);
}

void ConfirmPopScope::setChild(QWidget *child)
{
    // The replaced child is deleted later from the event loop, so a handler of its own may still
    // be running during the swap.
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    layout()->addWidget(child);
}

void ConfirmPopScope::setFormChild(QWidget *content, QWidget *submitBar)
{
    auto *frame = new QWidget;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(content, 1);
    column->addWidget(submitBar);
    setChild(frame);
}

QCoro::Task<bool> ConfirmPopScope::canLeave()
{
    if (!m_dirty && !m_saving)
        co_return true;
    if (m_asking)
        co_return false;
    // Unsaved changes outrank a running save: with both flags set the button says "Discard" and
    // the message is the unsaved one.
    const bool savingOnly = m_saving && !m_dirty;
    const QString confirmLabel = savingOnly ? QStringLiteral("Leave") : QStringLiteral("Discard");
    const QString message = QString::fromLatin1(savingOnly ? kSavingMessage : kUnsavedMessage);
    const QPointer<ConfirmPopScope> self(this);
    m_asking = true;
    const bool leave = co_await confirmDiscardChanges(this, confirmLabel, message);
    // If the page was destroyed during the question, m_asking no longer exists to be reset.
    if (!self)
        co_return false;
    m_asking = false;
    co_return leave;
}

ConfirmPopScope *ConfirmPopScope::of(QWidget *page)
{
    if (!page)
        return nullptr;
    if (auto *scope = qobject_cast<ConfirmPopScope *>(page))
        return scope;
    return page->findChild<ConfirmPopScope *>();
}

} // namespace kiru

#include "moc_confirm_pop_scope.cpp"
