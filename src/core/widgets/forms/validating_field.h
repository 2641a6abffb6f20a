#pragma once

#include <QString>

class QWidget;

namespace kiru {

// A form field that can check itself and show its error, as when the whole
// form is validated before it submits.
class ValidatingField {
public:
    virtual ~ValidatingField() = default;
    // Shows the field's error (from now on, as the user edits) and tells
    // whether there is none.
    virtual bool validate() = 0;
    // Shows a refusal the form found (a value no validator sees) as the
    // field's error until the user changes the field; false when the field
    // has no place of its own for it (refuseField then puts it under it).
    virtual bool showRefusal(const QString &message)
    {
        Q_UNUSED(message);
        return false;
    }
};

// Validates every field inside `form` (all of them, so each shows its error)
// and tells whether all passed. When one failed, the first field showing an
// error in the window (revealFirstRefusedField) comes into view with the
// focus.
bool validateForm(QWidget *form);

// Brings a field into view and gives its control the keyboard focus, as
// for the first failing field of a refused submit.
void revealRefusedField(QWidget *field);

// The control inside the field that takes its keyboard focus.
QWidget *focusControlOf(QWidget *field);

} // namespace kiru
