/*
 * Turns loosely typed JSON values into numbers, flags and texts, and answers unusable input with
 * an absent value, a fallback or an empty text instead of an exception. The number readers all go
 * through asNum, which takes JSON numbers directly and sends other types through their text form
 * to the integer parser and then the decimal one. The text readers share that text form but leave
 * entities alone; decoding them is a separate step for the caller. Nothing is kept between calls
 * except constant tables and patterns.
 */
#include "core/utils/json_parse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace kiru {

namespace {

// Gives each JSON type one written form. Null and undefined become the word "null", so callers
// that must treat them as absent test for them first.
QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // Uses the fewest digits that read back as the same double, so 3.0 gives "3" and 0.1 gives
        // "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

// Reads an optional sign, an optional 0x prefix and digits up to the end of the text: "-0x1F"
// gives -31. Text such as "12.5" gives nothing, which lets asNum go on to the decimal parser.
std::optional<double> parseIntegerText(const QString &text)
{
    QStringView digits(text);
    bool negative = false;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    int base = 10;
    if (digits.startsWith(QLatin1String("0x")) || digits.startsWith(QLatin1String("0X"))) {
        base = 16;
        digits = digits.mid(2);
        if (digits.isEmpty())
            return std::nullopt;
    }
    for (const QChar c : digits) {
        // Characters beyond ASCII are swapped for 'g', which is no hexadecimal digit, so they fail
        // the test. In the decimal case isDigit alone would also accept digits of other scripts.
        const bool ok =
            base == 16 ? std::isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g') != 0 : c.isDigit() && c.unicode() < 128;
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    // A decimal number beyond 64 bits, such as 20000000000000000000, is still read, as the nearest
    // double.
    const double result = ok ? static_cast<double>(magnitude) : digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -result : result;
}

std::optional<double> parseFloatText(const QString &text)
{
    if (text == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("Infinity") || text == QLatin1String("+Infinity"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    // The pattern decides which forms count: "5.", ".5" and "1e3" pass, "12px" does not. A number
    // too large for a double, such as "1e999", passes here but fails in the conversion below.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double result = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return result;
}

// Reads the character reference or named entity that starts at `at` (an "&").
// Gives the replacement text and the length consumed, or nothing.
std::optional<std::pair<QString, qsizetype>> readEntity(QStringView text, qsizetype at)
{
    // Names match exactly, including case and the closing semicolon, so "&LT;" and "&lt" are not
    // entities here.
    static const std::pair<QLatin1String, QLatin1String> named[] = {
        {QLatin1String("&amp;"), QLatin1String("&")},  {QLatin1String("&lt;"), QLatin1String("<")},
        {QLatin1String("&gt;"), QLatin1String(">")},   {QLatin1String("&quot;"), QLatin1String("\"")},
        {QLatin1String("&apos;"), QLatin1String("'")}, {QLatin1String("&nbsp;"), QLatin1String(" ")},
    };
    const QStringView rest = text.mid(at);
    for (const auto &[entity, replacement] : named) {
        if (rest.startsWith(entity))
            return std::make_pair(QString(replacement), entity.size());
    }
    if (!rest.startsWith(QLatin1String("&#")))
        return std::nullopt;
    // Only a lower-case x opens a hexadecimal reference.
    const bool hex = rest.size() > 2 && rest.at(2) == QLatin1Char('x');
    const qsizetype digitsStart = hex ? 3 : 2;
    qsizetype end = digitsStart;
    while (end < rest.size()) {
        const QChar c = rest.at(end);
        const bool digit =
            c.unicode() < 128 && (hex ? std::isxdigit(c.toLatin1()) != 0 : std::isdigit(c.toLatin1()) != 0);
        if (!digit)
            break;
        ++end;
    }
    // At least one digit and a closing semicolon are required; otherwise the caller keeps the "&"
    // as ordinary text.
    if (end == digitsStart || end >= rest.size() || rest.at(end) != QLatin1Char(';'))
        return std::nullopt;
    bool ok = false;
    const qulonglong code = rest.mid(digitsStart, end - digitsStart).toULongLong(&ok, hex ? 16 : 10);
    // 0x10FFFF is the last Unicode code point. The conversion itself fails when the digits exceed
    // 64 bits.
    if (!ok || code > 0x10FFFF)
        return std::nullopt;
    // Lone surrogates and NUL cannot stand in text: show the replacement
    // character instead.
    char32_t cp = static_cast<char32_t>(code);
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    // `end` is the semicolon's offset, so one more covers the whole reference. For "&#65;" the
    // digits start at 2, `end` is 4, and the result is "A" with length 5.
    return std::make_pair(QString::fromUcs4(&cp, 1), end + 1);
}

} // namespace

// The result may be NaN or infinite when the text says so; callers that need a finite number must
// check. Booleans become "true" or "false" and therefore read as no number.
std::optional<double> asNum(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isDouble())
        return value.toDouble();
    const QString text = textForm(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const auto integer = parseIntegerText(text))
        return integer;
    return parseFloatText(text);
}

std::optional<int> asInt(const QJsonValue &value)
{
    const std::optional<double> number = asNum(value);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    const double truncated = std::trunc(*number);
    // The range is tested before the cast, because converting a double outside the int range is
    // undefined behaviour. "-2.9" has already become -2 here.
    if (truncated < std::numeric_limits<int>::min() || truncated > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(truncated);
}

std::optional<qint64> exactWholeNumber(double value)
{
    constexpr double kLargestExact = 9007199254740992.0; // 2^53
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value);
    // Beyond 2^53 neighbouring doubles lie more than 1 apart, so a whole number there may stand
    // for a different one that was rounded to it.
    if (rounded > kLargestExact || rounded < -kLargestExact)
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

// The fallback also replaces unreadable and out-of-range values, not just missing ones. A real 0
// is kept.
int asIntOr(const QJsonValue &value, int fallback)
{
    return asInt(value).value_or(fallback);
}

std::optional<double> asDouble(const QJsonValue &value)
{
    return asNum(value);
}

double asDoubleOr(const QJsonValue &value, double fallback)
{
    return asDouble(value).value_or(fallback);
}

// Numbers and texts follow different rules: the number 2 is true, but the text "2" is false. Null,
// missing values, arrays and objects end up as texts that match none of the words, hence false.
bool asBool(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0.0;
    const QString text = textForm(value).trimmed().toLower();
    return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes");
}

// A recognised badge text wins over the older-style flag. An unknown text does not end the search:
// "none" together with a set is_verified_author still gives "author".
std::optional<QString> asVerificationBadge(const QJsonObject &object)
{
    const QJsonValue badge = object.value(QLatin1String("author_badge"));
    if (!badge.isUndefined() && !badge.isNull()) {
        const QString text = textForm(badge).trimmed().toLower();
        if (text == QLatin1String("author") || text == QLatin1String("bookstore"))
            return text;
    }
    if (asBool(object.value(QLatin1String("is_verified_author"))))
        return QStringLiteral("author");
    return std::nullopt;
}

QString asText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    return textForm(value);
}

// Keeps an empty text apart from a missing one, which asText merges.
std::optional<QString> asTextOrNull(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return textForm(value);
}

// One pass: each entity is decoded once, so "&amp;lt;" reads "&lt;" and text
// that was meant to show an entity keeps it.
QString decodeHtmlEntities(const QString &text)
{
    if (text.isEmpty())
        return QString(QLatin1String(""));
    // Most texts hold no entity: hand back the shared text without a copy.
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    // The input's length is enough, since a replacement is never longer than the entity it stands
    // for.
    out.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), pos);
        if (amp < 0)
            break;
        out.append(QStringView(text).mid(pos, amp - pos));
        if (const auto entity = readEntity(text, amp)) {
            out.append(entity->first);
            pos = amp + entity->second;
        } else {
            // An "&" that opens no entity is copied, and the search resumes right after it, so "a
            // & b &lt; c" becomes "a & b < c".
            out.append(QLatin1Char('&'));
            pos = amp + 1;
        }
    }
    // Adds what follows the last "&" handled; this is empty when the text ended with an entity.
    out.append(QStringView(text).mid(pos));
    return out;
}

std::optional<QString> decodeHtmlEntitiesOrNull(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return decodeHtmlEntities(*text);
}

} // namespace kiru
