#include "features/auth/presentation/widgets/auth_field_options.h"

#include "core/widgets/forms/account_field_checks.h"
#include "features/auth/presentation/widgets/auth_glyphs.h"

namespace kiru {

KiruTextFieldOptions emailFieldOptions(const QString &label, FieldValidator check)
{
    return {.label = label,
            .icon = AuthGlyph::kEnvelope,
            .keyboardType = KeyboardType::email,
            .validator = std::move(check),
            .textCapitalization = TextCapitalization::none,
            .autocorrect = false};
}

KiruTextFieldOptions newPasswordFieldOptions(const QString &label)
{
    return {.label = label,
            .helper = QStringLiteral("At least 8 characters."),
            .icon = AuthGlyph::kLock,
            .required = true,
            .validator = checkNewPassword,
            .textCapitalization = TextCapitalization::none,
            .obscureText = true,
            .autocorrect = false};
}

} // namespace kiru
