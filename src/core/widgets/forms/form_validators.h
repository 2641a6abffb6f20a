#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace kiru {

// Checks a field's current text: an error text for the user, or nothing.
using FieldValidator = std::function<std::optional<QString>(const QString &)>;

// The checks forms hand to their text fields. Each trims the text first.
class FormValidators {
public:
    // At least 9 digits once everything that is not a digit is dropped.
    static std::optional<QString> phone(const QString &text, bool required = true);
    // A whole year from 1000 to next year; empty is fine.
    static std::optional<QString> year(const QString &text, int currentYear = QDate::currentDate().year());
    // A number of at least 0 (above 0 when it must be positive).
    static std::optional<QString> price(const QString &text, bool mustBePositive = false);
    // A whole number of at least 1.
    static std::optional<QString> positiveInt(const QString &text, const QString &label, bool req = false);

    // "<label> is required" for a blank text.
    static std::optional<QString> required(const QString &text, const QString &label);
};

} // namespace kiru
