#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace kiru {

// Lenient readers of the web service's loosely typed fields: numbers may come
// as text, flags as numbers or words, texts with HTML entities.

std::optional<double> asNum(const QJsonValue &value);
// Truncated toward zero; absent for text that is no number, for non-finite
// numbers and for numbers outside the int range.
std::optional<int> asInt(const QJsonValue &value);
int asIntOr(const QJsonValue &value, int fallback = 0);
// A number rounded to the nearest whole one (halves away from zero), when
// that whole number is exact in a double (at most 2^53 either side of zero).
// Anything larger, or not finite, cannot be shown as the number it is and
// reads as no number.
std::optional<qint64> exactWholeNumber(double value);
std::optional<double> asDouble(const QJsonValue &value);
double asDoubleOr(const QJsonValue &value, double fallback = 0.0);
// Booleans as they are, numbers when non-zero, and the texts "1", "true" and
// "yes" in any case.
bool asBool(const QJsonValue &value);
// "author", "bookstore", or absent.
std::optional<QString> asVerificationBadge(const QJsonObject &object);

// Text of a JSON value the way the web service means it: strings as they are,
// numbers without a trailing ".0" for whole values, absent/null as empty.
QString asText(const QJsonValue &value);
std::optional<QString> asTextOrNull(const QJsonValue &value);

// Decodes numeric references and &amp; &lt; &gt; &quot; &apos; &nbsp;, each once.
QString decodeHtmlEntities(const QString &text);
std::optional<QString> decodeHtmlEntitiesOrNull(const std::optional<QString> &text);

} // namespace kiru
