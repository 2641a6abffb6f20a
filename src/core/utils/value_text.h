#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "core/utils/key_values.h"

namespace kiru {

// The text form of a value as the web service expects it in query strings and
// form fields: whole doubles keep their ".0" (150.0), booleans are
// "true"/"false", lists are "[a, b]".
QString valueText(const QVariant &value);

// The text form of a double: shortest round-trip digits, ".0" kept on whole
// numbers, "NaN"/"Infinity" for the non-finite ones.
QString doubleText(double value);

// Percent-encodes everything except ASCII letters, digits and - _ . ! ~ * ' ( ).
QString encodeUriComponent(const QString &text);

// key=value pairs joined with "&", every key and value encoded as a URI
// component; a list value repeats its key once per element, absent values are
// left out.
QString encodeQuery(const KeyValues &params);

// JSON text with keys in the given order (QJsonObject would sort them) and
// numbers in the same form as valueText. Nested KeyValues become objects.
QByteArray writeOrderedJson(const KeyValues &object);
QByteArray writeJsonValue(const QVariant &value);

} // namespace kiru
