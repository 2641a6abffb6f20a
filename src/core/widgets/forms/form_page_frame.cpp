/*
 * Joins a leave guard and a submit bar into one page body and passes the form's state to both. A
 * page builds its sections with sectionsForm, wraps them with scrollingForm and hands the result
 * to setContent, which gives it to the guard together with the bar. After that, followSubmit and
 * refreshGuard ask the page's isDirty and isSending and pass the answers on.
 */
#include "core/widgets/forms/form_page_frame.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/state/state_holder.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/kiru_app_bar.h"

namespace kiru {

QMargins FormPageFrame::formMargins()
{
    return QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::k2xl);
}

FormPageFrame::FormPageFrame(const QString &title, const Names &names, const Submit &submit,
                             std::function<void()> onSubmit, QWidget *parent)
    : AccountPageScaffold(title, parent), m_guard(new ConfirmPopScope),
      m_submitBar(new FormSubmitBar(submit.label, submit.icon, submit.busyLabel, std::move(onSubmit)))
{
    setObjectName(names.page);
    appBar()->setTitleStyle(playfairAppBarTitle());
    m_submitBar->setObjectName(names.submit);
    m_guard->setObjectName(names.guard);
    setBody(m_guard);
}

FormPageFrame::~FormPageFrame()
{
    // A page that never called followHolder has none to close. The derived page is already gone
    // here, so a change signalled by close() would reach the empty follow() of this class.
    if (m_holder)
        m_holder->close();
}

FormPageFrame::Sections FormPageFrame::sectionsForm(const QString &formName)
{
    auto *form = new QWidget;
    form->setObjectName(formName);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kLg);
    return {form, column};
}

QScrollArea *FormPageFrame::scrollingForm(QWidget *form, const QString &scrollName, const QMargins &margins,
                                          int maxWidth)
{
    ScrollColumn list = makeScrollColumn(margins, maxWidth);
    list.scroll->setObjectName(scrollName);
    list.column->addWidget(form);
    return list.scroll;
}

void FormPageFrame::setContent(QWidget *content)
{
    m_guard->setFormChild(content, m_submitBar);
}

void FormPageFrame::followHolder(std::shared_ptr<StateHolder> holder)
{
    m_holder = std::move(holder);
    connect(m_holder.get(), &StateHolder::stateChanged, this, [this] { follow(); });
}

void FormPageFrame::refreshGuard()
{
    // Both answers are pure virtual in this class, so this must not run from its constructor.
    m_guard->setDirty(isDirty());
    m_guard->setSaving(isSending());
}

void FormPageFrame::followSubmit()
{
    m_submitBar->setBusy(isSending());
    refreshGuard();
}

} // namespace kiru

#include "moc_form_page_frame.cpp"
