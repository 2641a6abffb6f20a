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
// and tells whether all passed.
bool validateForm(QWidget *form);

// Brings a field that a form's own check refused (a value no field validator
// sees, named in a snack) into view and gives it the keyboard focus, as
// validateForm does for the first failing field.
void revealRefusedField(QWidget *field);

} // namespace kiru
