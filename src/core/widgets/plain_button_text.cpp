/*
 * Doubles each ampersand in a copy, so "A & B" becomes "A && B".
 */
#include "core/widgets/plain_button_text.h"

namespace kiru {

QString plainButtonText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

} // namespace kiru
