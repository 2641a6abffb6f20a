/*
 * Writes variant values in two forms: plain text for queries and form fields, and JSON. Both take
 * their floating-point numbers from doubleText, so 150.0 looks the same in either. The JSON side
 * appends to one shared byte array, with appendJson and appendObject calling each other for nested
 * values. The query side turns each value into text with valueText and then percent-encodes it.
 */
#include "core/utils/value_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace kiru {

namespace {

bool isListValue(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList || type == QMetaType::QJsonArray;
}

// A QJsonArray is converted explicitly; the other list types go through QVariant's own conversion.
// Call it only for values isListValue accepts.
QVariantList toList(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QJsonArray)
        return value.toJsonArray().toVariantList();
    return value.toList();
}

bool isAbsent(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool isFloating(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::Double || type == QMetaType::Float;
}

void appendJsonString(QByteArray &out, const QString &text)
{
    // QJsonDocument escapes exactly as JSON requires; reuse it for strings.
    const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The text was wrapped in an array to make a complete document, so the outer brackets are cut
    // off again: ["a"] leaves "a" with its quotes.
    out.append(quoted.mid(1, quoted.size() - 2));
}

void appendJson(QByteArray &out, const QVariant &value);

void appendObject(QByteArray &out, const KeyValues &object)
{
    out.append('{');
    bool first = true;
    for (const auto &[key, item] : object) {
        if (!first)
            out.append(',');
        first = false;
        appendJsonString(out, key);
        out.append(':');
        appendJson(out, item);
    }
    out.append('}');
}

void appendJson(QByteArray &out, const QVariant &value)
{
    if (isAbsent(value)) {
        out.append("null");
        return;
    }
    const int type = value.metaType().id();
    // Compared by type here because the id of a custom type is assigned at run time and cannot be
    // a case label. The exact match keeps types that are merely convertible out of this branch.
    if (value.canConvert<KeyValues>() && value.metaType() == QMetaType::fromType<KeyValues>()) {
        appendObject(out, value.value<KeyValues>());
        return;
    }
    switch (type) {
    case QMetaType::Bool:
        out.append(value.toBool() ? "true" : "false");
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // JSON has no NaN or infinity, so these are written as null.
        out.append(std::isfinite(d) ? doubleText(d).toUtf8() : QByteArray("null"));
        return;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out.append(value.toString().toUtf8());
        return;
    case QMetaType::QVariantMap: {
        KeyValues ordered;
        const QVariantMap map = value.toMap();
        // A QVariantMap iterates in key order, so its keys come out sorted; only KeyValues keeps
        // the order of insertion.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            ordered.append({it.key(), it.value()});
        appendObject(out, ordered);
        return;
    }
    case QMetaType::QJsonObject:
        // Qt writes this object itself, so the numbers inside it do not pass through doubleText.
        out.append(QJsonDocument(value.toJsonObject()).toJson(QJsonDocument::Compact));
        return;
    case QMetaType::QJsonValue: {
        const QJsonValue json = value.toJsonValue();
        // Unwrapped and sent through appendJson again; objects and arrays keep their JSON types
        // and so reach the branches meant for them.
        appendJson(out, json.isObject()  ? QVariant(json.toObject())
                        : json.isArray() ? QVariant(json.toArray())
                                         : json.toVariant());
        return;
    }
    default:
        break;
    }
    if (isListValue(value)) {
        out.append('[');
        bool first = true;
        for (const QVariant &item : toList(value)) {
            if (!first)
                out.append(',');
            first = false;
            appendJson(out, item);
        }
        out.append(']');
        return;
    }
    // Any remaining type is written as a quoted string of its text form.
    appendJsonString(out, value.toString());
}

} // namespace

QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Whole numbers below 1e21 are written out in full, so 150 gives "150.0" and not an exponent
    // form. From 1e21 on the shortest form is used, which gives "1e+21".
    if (value == std::trunc(value) && std::fabs(value) < 1e21)
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString valueText(const QVariant &value)
{
    if (isAbsent(value))
        return QStringLiteral("null");
    const int type = value.metaType().id();
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (isFloating(value))
        return doubleText(value.toDouble());
    if (isListValue(value)) {
        QStringList parts;
        // Elements are formatted by the same rules, so a nested list keeps its own brackets and an
        // absent element reads "null".
        for (const QVariant &item : toList(value))
            parts.append(valueText(item));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return value.toString();
}

QString encodeUriComponent(const QString &text)
{
    // Qt already leaves letters, digits and - . _ ~ alone; the second argument adds the remaining
    // exceptions. The result is pure ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

QString encodeQuery(const KeyValues &params)
{
    QStringList pairs;
    for (const auto &[key, value] : params) {
        if (isAbsent(value))
            continue;
        const QString encodedKey = encodeUriComponent(key);
        if (isListValue(value)) {
            // The list 1, 2 under "id" gives "id=1&id=2", and an empty list adds no pair. Only a
            // wholly absent value is skipped: an absent element is sent as "null".
            for (const QVariant &item : toList(value))
                pairs.append(encodedKey + QLatin1Char('=') + encodeUriComponent(valueText(item)));
        } else {
            pairs.append(encodedKey + QLatin1Char('=') + encodeUriComponent(valueText(value)));
        }
    }
    return pairs.join(QLatin1Char('&'));
}

// The outermost value is always an object here, so empty input gives "{}".
QByteArray writeOrderedJson(const KeyValues &object)
{
    QByteArray out;
    appendObject(out, object);
    return out;
}

QByteArray writeJsonValue(const QVariant &value)
{
    QByteArray out;
    appendJson(out, value);
    return out;
}

} // namespace kiru
