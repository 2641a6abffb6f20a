/*
 * Fills in plain option values that the caller receives by value and can still change before it
 * builds a field.
 */
#include "features/auth/presentation/widgets/auth_field_options.h"

#include "core/theme/icon_glyphs.h"
#include "core/widgets/forms/account_field_checks.h"

namespace kiru {

KiruTextFieldOptions emailFieldOptions(const QString &label, FieldValidator check)
{
    // Designated initializers have to follow the declaration order of KiruTextFieldOptions, so a
    // new option goes in at its declared place.
    return {.label = label,
            .icon = Glyph::kEnvelope,
            .keyboardType = KeyboardType::email,
            .validator = std::move(check),
            .textCapitalization = TextCapitalization::none,
            .autocorrect = false};
}

// The helper text is a literal of its own, not derived from checkNewPassword, so a change to the
// length rule has to be made in both.
KiruTextFieldOptions newPasswordFieldOptions(const QString &label)
{
    return {.label = label,
            .helper = QStringLiteral("At least 8 characters."),
            .icon = Glyph::kLock,
            .required = true,
            .validator = checkNewPassword,
            .textCapitalization = TextCapitalization::none,
            .obscureText = true,
            .autocorrect = false};
}

} // namespace kiru
