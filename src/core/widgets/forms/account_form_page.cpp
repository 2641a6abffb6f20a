/*
 * Joins a scrolling form, a submit bar and a leave guard to one state holder. A press on the bar
 * reaches the page's save, the holder's state changes come back through follow, and follow passes
 * them on to the bar, the snack bar, onSaved and the guard. The derived page supplies isDirty,
 * save and onSaved.
 */
#include "core/widgets/forms/account_form_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/snack_bar.h"

namespace kiru {

AccountFormPage::AccountFormPage(const QString &title, const Submit &submit,
                                 std::shared_ptr<Cubit<SubmitFormState>> holder, QWidget *parent)
    : AccountPageScaffold(title, parent), m_holder(std::move(holder))
{
    auto *frame = new QWidget;
    auto *frameColumn = new QVBoxLayout(frame);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    frameColumn->setSpacing(0);

    ScrollColumn list = makeScrollColumn(QMargins(16, 16, 16, 24));
    list.scroll->setObjectName(QStringLiteral("accountFormScroll"));
    m_form = list.content;
    m_column = list.column;
    frameColumn->addWidget(list.scroll, 1);

    // The check on the holder's state keeps a second press from starting another save while one is
    // running.
    m_submitBar = new FormSubmitBar(submit.label, submit.icon, submit.busyLabel, [this] {
        if (!isSaving())
            save();
    });
    m_submitBar->setObjectName(QStringLiteral("accountSubmitBar"));
    frameColumn->addWidget(m_submitBar);

    m_guard = new ConfirmPopScope(frame);
    m_guard->setObjectName(QStringLiteral("accountFormGuard"));
    setBody(m_guard);

    // The constructor only connects: refreshGuard calls isDirty, which is pure virtual and has no
    // override to reach until the derived page is constructed.
    connect(m_holder.get(), &StateHolder::stateChanged, this, [this] { follow(m_holder->state()); });
}

AccountFormPage::~AccountFormPage()
{
    // The holder is shared, so whoever else still owns it finds it closed once the page is gone.
    m_holder->close();
}

bool AccountFormPage::isSaving() const
{
    return m_holder->state().status == SubmitFormStatus::Saving;
}

bool AccountFormPage::validateFields()
{
    return validateForm(m_form);
}

void AccountFormPage::refreshGuard()
{
    m_guard->setDirty(isDirty());
    m_guard->setSaving(isSaving());
}

void AccountFormPage::follow(const SubmitFormState &state)
{
    m_submitBar->setBusy(state.status == SubmitFormStatus::Saving);
    const bool changed = state.status != m_status;
    // Stored before the handlers run, so a state change they cause is compared with the current
    // status. A state repeated with the same status shows no second snack bar and does not call
    // onSaved again.
    m_status = state.status;
    if (changed && state.status == SubmitFormStatus::Failure && state.errorMessage)
        showSnackBar(this, *state.errorMessage);
    if (changed && state.status == SubmitFormStatus::Success)
        onSaved(state);
    refreshGuard();
}

} // namespace kiru

#include "moc_account_form_page.cpp"
