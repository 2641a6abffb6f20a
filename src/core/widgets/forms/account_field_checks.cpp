/*
 * Checks the text of form fields and returns the message to show, or nullopt when the text passes.
 * Each check looks for an empty field before the shape where the two have different messages. The
 * e-mail checks share one pattern, and the phone checks both work on the digits that phoneDigits
 * leaves.
 */
#include "core/widgets/forms/account_field_checks.h"

#include <QRegularExpression>

namespace kiru {

namespace {

std::optional<QString> error(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

bool looksLikeEmail(const QString &trimmed)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(trimmed).hasMatch();
}

std::optional<QString> checkEmail(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return error("Email is required");
    if (!looksLikeEmail(trimmed))
        return error("Enter a valid email address");
    return std::nullopt;
}

std::optional<QString> checkSignInPassword(const QString &text)
{
    if (text.isEmpty())
        return error("Enter your password");
    return std::nullopt;
}

std::optional<QString> checkNewPassword(const QString &text)
{
    if (text.size() < 8)
        return error("Use at least 8 characters");
    return std::nullopt;
}

std::optional<QString> checkFullName(const QString &text)
{
    if (text.trimmed().size() < 2)
        return error("Enter your full name");
    return std::nullopt;
}

QString phoneDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Compared by range because QChar::isDigit would also accept the digits of other scripts,
        // which the pattern for mobile numbers does not match.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

std::optional<QString> checkMobilePhone(const QString &text)
{
    static const QRegularExpression mobile(QStringLiteral("^(09|07)[0-9]{8}$"));
    // "0911-234-567" becomes 0911234567 and passes; "+251 911 234 567" becomes twelve digits
    // starting with 25 and fails. A text without digits counts as missing.
    const QString digits = phoneDigits(text);
    if (digits.isEmpty())
        return error("Phone number is required");
    if (!mobile.match(digits).hasMatch())
        return error("Use 09XXXXXXXX or 07XXXXXXXX");
    return std::nullopt;
}

std::optional<QString> checkContactPhone(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return error("Enter your phone number.");
    // Emptiness was judged on the text, not the digits, so "abc" gets this message rather than the
    // one for an empty field.
    if (phoneDigits(trimmed).size() < 9)
        return error("That phone number does not look right.");
    return std::nullopt;
}

std::optional<QString> checkContactEmail(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return error("Enter your email address.");
    if (!looksLikeEmail(trimmed))
        return error("That email address does not look right.");
    return std::nullopt;
}

} // namespace kiru
