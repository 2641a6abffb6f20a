#include "core/widgets/forms/validating_field.h"

#include <QList>
#include <QPoint>
#include <QWidget>

#include "core/widgets/forms/scroll_into_view.h"
#include "core/widgets/keyboard_focus.h"

namespace kiru {

namespace {

// The field's own input when the field is a frame around one.
QWidget *focusTargetOf(QWidget *field)
{
    if (field->focusPolicy() != Qt::NoFocus || field->focusProxy())
        return field;
    const QList<QWidget *> inside = field->findChildren<QWidget *>();
    for (QWidget *child : inside) {
        if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(field) && child->isEnabled())
            return child;
    }
    return field;
}

// A refused submit must be seen: the first failing field the user can see
// (top to bottom, then left to right) comes into view and takes the focus,
// even when it lies far above the submit button.
void showFirstFailure(QWidget *form, const QList<QWidget *> &failing)
{
    QList<QWidget *> shown;
    for (QWidget *field : failing) {
        if (field->isVisible())
            shown.append(field);
    }
    if (QWidget *first = firstInReadingOrder(form, shown))
        revealRefusedField(first);
}

} // namespace

void revealRefusedField(QWidget *field)
{
    if (!field || !field->isVisible())
        return;
    scrollIntoView(field, 0);
    focusTargetOf(field)->setFocus(Qt::OtherFocusReason);
}

bool validateForm(QWidget *form)
{
    QList<QWidget *> failing;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (auto *field = dynamic_cast<ValidatingField *>(widget); field && !field->validate())
            failing.append(widget);
    }
    if (failing.isEmpty())
        return true;
    showFirstFailure(form, failing);
    return false;
}

} // namespace kiru
