#pragma once

#include <QString>
#include <optional>

namespace kiru {

// The checks of the account fields (sign-in, registration, recovery, profile
// completion, password change) and of the forms that ask for the same facts:
// the error text for the user, or nothing when the text passes.

// Trimmed; "Email is required", or "Enter a valid email address" when it is
// not something@something.last without blanks or a second "@".
std::optional<QString> checkEmail(const QString &text);
// Whether a trimmed text has the shape of an e-mail address.
bool looksLikeEmail(const QString &trimmed);
// The sign-in password: only an empty text is refused (blanks count).
std::optional<QString> checkSignInPassword(const QString &text);
// A new password: at least 8 characters as typed, blanks included.
std::optional<QString> checkNewPassword(const QString &text);
// At least 2 characters once trimmed.
std::optional<QString> checkFullName(const QString &text);

// The digits 0 to 9 of a text, in order; everything else is dropped.
QString phoneDigits(const QString &text);
// Registration's phone: an Ethiopian mobile number of ten digits starting
// with 09 or 07, separators allowed; a number with the country code is
// refused.
std::optional<QString> checkMobilePhone(const QString &text);

// Profile completion: any phone of at least 9 digits (the country code is
// fine here), and an e-mail address.
std::optional<QString> checkContactPhone(const QString &text);
std::optional<QString> checkContactEmail(const QString &text);

} // namespace kiru
