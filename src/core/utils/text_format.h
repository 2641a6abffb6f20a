#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

namespace kiru {

// "ETB 250" for a positive price (rounded, halves away from zero),
// "Negotiable" when negotiable, else "Price not set". A price too large to be
// shown exactly (beyond 2^53) counts as no price.
QString formatPriceDisplay(std::optional<double> price, bool isNegotiable = false);
// Whether formatPriceDisplay shows the price as a number.
bool isShownPrice(std::optional<double> price);

// The search box hint of the marketplace: "Search 1,230+ books..." or
// "Search books..." when the count is unknown.
QString marketplaceSearchHint(int count);

// A number in the fixed English pattern, whatever the system locale: the
// thousands separated by commas and at most `maxDecimals` decimals, without
// trailing zeros ("1,250", "1,250.5", "-3").
QString groupedNumber(double value, int maxDecimals = 3);

// The parts that hold more than blanks, trimmed, joined by " · " (a middle
// dot between spaces); empty when none does. For detail lines such as
// "Fiction · Amharic · 2nd edition" built from fields any of which may be
// missing.
QString joinFilledParts(std::initializer_list<std::optional<QString>> parts);

// What a user typed into a number field, trimmed and read as a finite
// number; nothing when it is empty or not a number ("12,5", "abc", "inf").
std::optional<double> typedNumber(const QString &text);

// True when the text holds a C0 control character (U+0000-U+001F) or DEL:
// characters that browsers and mail programs drop or act on, so an address
// or path holding one is refused rather than passed on.
bool containsControlCharacters(const QString &text);

// True when the text holds a code point of the Ethiopic block (U+1200-U+137F).
bool containsEthiopic(const QString &text);

// The shortest query a search box acts on: 1 for Ethiopic script, else 2.
int searchMinChars(const QString &query);

} // namespace kiru
