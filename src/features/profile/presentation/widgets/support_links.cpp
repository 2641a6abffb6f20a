/*
 * Turns support contacts into mailto and tel URLs and opens the mail one, with a snack bar when
 * that fails.
 */
#include "features/profile/presentation/widgets/support_links.h"

#include "core/utils/text_format.h"
#include "core/utils/value_text.h"
#include "core/widgets/outside_address.h"
#include "core/widgets/snack_bar.h"

namespace kiru {

QUrl supportMailUrl(const QString &email)
{
    // A line break would let the address add headers to the message.
    if (containsControlCharacters(email.trimmed()))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Trimmed as in the check above, so a trailing line break is dropped rather than refused.
    url.setPath(email.trimmed());
    return url;
}

QUrl supportPhoneUrl(const QString &phone)
{
    QString digits = phone;
    digits.remove(QLatin1Char(' '));
    // Only spaces are removed; other characters are left to the encoding.
    return QUrl(QStringLiteral("tel:") + encodeUriComponent(digits), QUrl::StrictMode);
}

void emailSupport(QWidget *context, const QString &email)
{
    if (!openOutsideAddress(supportMailUrl(email)))
        showSnackBar(context, QStringLiteral("Could not open email app for ") + email);
}

} // namespace kiru
