#pragma once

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
};

// Validates every field inside `form` (all of them, so each shows its error)
// and tells whether all passed.
bool validateForm(QWidget *form);

} // namespace kiru
