#pragma once

#include "core/widgets/forms/kiru_text_field.h"

namespace kiru {

// The settings the sign-in forms share; each form adds its helper text,
// keyboard action and end widget.

// An e-mail field: e-mail icon and keyboard, no capitals or corrections.
KiruTextFieldOptions emailFieldOptions(const QString &label, FieldValidator check);

// A required field for a new password of at least 8 characters, its text
// hidden.
KiruTextFieldOptions newPasswordFieldOptions(const QString &label);

} // namespace kiru
