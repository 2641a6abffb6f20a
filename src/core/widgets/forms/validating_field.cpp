#include "core/widgets/forms/validating_field.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPoint>
#include <QTextEdit>
#include <QWidget>

#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/scroll_into_view.h"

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

// Controls that draw their own focused border (text fields, drop-downs).
bool showsOwnFocus(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control) ||
           qobject_cast<const QTextEdit *>(control) || qobject_cast<const QAbstractSpinBox *>(control) ||
           qobject_cast<const QComboBox *>(control);
}

} // namespace

void revealRefusedField(QWidget *field)
{
    if (!field || !field->isVisible())
        return;
    scrollIntoView(field, 0);
    QWidget *target = focusControlOf(field);
    // A tile or a check box shows the focus only by the app's focus ring,
    // which follows the keyboard: the field is reached as by a key, so the
    // ring shows even after a click on the submit button.
    target->setFocus(showsOwnFocus(target) ? Qt::OtherFocusReason : Qt::ShortcutFocusReason);
}

QWidget *focusControlOf(QWidget *field)
{
    QWidget *target = focusTargetOf(field);
    while (target->focusProxy())
        target = target->focusProxy();
    return target;
}

bool validateForm(QWidget *form)
{
    bool valid = true;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (auto *field = dynamic_cast<ValidatingField *>(widget); field && !field->validate())
            valid = false;
    }
    // A refused submit must be seen: the first failing field the user can
    // see, with the refusals shown before, comes into view and takes the
    // focus, even when it lies far above the submit button.
    if (!valid)
        revealFirstRefusedField(form);
    return valid;
}

} // namespace kiru
