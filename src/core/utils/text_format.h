#pragma once

#include <QString>
#include <optional>

namespace kiru {

// "ETB 250" for a positive price (rounded, halves away from zero),
// "Negotiable" when negotiable, else "Price not set".
QString formatPriceDisplay(std::optional<double> price, bool isNegotiable = false);

// The search box hint of the marketplace: "Search 1,230+ books..." or
// "Search books..." when the count is unknown.
QString marketplaceSearchHint(int count);

// What a user typed into a number field, trimmed and read as a finite
// number; nothing when it is empty or not a number ("12,5", "abc", "inf").
std::optional<double> typedNumber(const QString &text);

// True when the text holds a code point of the Ethiopic block (U+1200-U+137F).
bool containsEthiopic(const QString &text);

// The shortest query a search box acts on: 1 for Ethiopic script, else 2.
int searchMinChars(const QString &query);

} // namespace kiru
