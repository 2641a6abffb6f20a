// Texts and numbers as the web service and the user send them: HTML
// entities, numbers in text, prices, the search hint and the search length.

#include <QRegularExpression>
#include <algorithm>

#include "field_reader_checks.h"

using namespace kiru;
using namespace kiru::fuzz;

namespace {

void checkEntities(const QString &text)
{
    const QString decoded = decodeHtmlEntities(text);
    if (!text.contains(QLatin1Char('&')))
        require(decoded == text, "a text without entities stays as it is", text);
    // One pass: an escaped text reads as the text it was.
    require(decodeHtmlEntities(text.toHtmlEscaped()) == text, "escaped text decodes back", text);
    require(decoded.count(QChar(0)) <= text.count(QChar(0)), "no entity decodes to NUL", text);
    require(*decodeHtmlEntitiesOrNull(text) == decoded && !decodeHtmlEntitiesOrNull(std::nullopt),
            "the OrNull reader keeps absence only", text);
}

void checkSearchTexts(const QString &text, int count)
{
    const int minimum = searchMinChars(text);
    const QString trimmed = text.trimmed();
    require(minimum == ((!trimmed.isEmpty() && containsEthiopic(trimmed)) ? 1 : 2),
            "one character is enough only for Ethiopic", text);

    const QString hint = marketplaceSearchHint(count);
    if (count < 1) {
        require(hint == QLatin1String("Search books..."), "no count, no number", hint);
        return;
    }
    static const QRegularExpression shape(QStringLiteral("^Search ([0-9]{1,3}(,[0-9]{3})*)\\+ books\\.\\.\\.$"));
    const QRegularExpressionMatch match = shape.match(hint);
    require(match.hasMatch(), "the hint groups digits by three", hint);
    const qlonglong shown = match.captured(1).remove(QLatin1Char(',')).toLongLong();
    require(shown == (count < 10 ? count : count / 10 * 10), "the hint rounds down to tens", hint);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int count = input.ConsumeIntegral<int>();
    const double price = input.ConsumeFloatingPoint<double>();
    const QString text = restAsText(input);

    checkEntities(text);
    checkSearchTexts(text, count);
    // A number as the service may send it, as text and as a JSON number.
    checkFieldReaders(QJsonValue(text));
    checkFieldReaders(QJsonValue(price));
    if (const std::optional<double> typed = typedNumber(text))
        require(std::isfinite(*typed), "a typed number is finite", text);
    const bool controls =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    require(containsControlCharacters(text) == controls, "control characters are C0 and DEL", text);
    return 0;
}
