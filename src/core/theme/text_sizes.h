#pragma once

#include <QtGlobal>

namespace kiru::TextSize {

// The type sizes of the app's text roles, in logical pixels (for
// bodyStyle, playfairTitle and TextStyle::withSize). A view that needs a
// size between two roles (a 13.5 that its design fixes) keeps the number.
inline constexpr qreal kBadge = 11;    // badges, chips, tiny labels
inline constexpr qreal kCaption = 12;  // helper text, meta lines, subtitles
inline constexpr qreal kSmall = 13;    // secondary body text
inline constexpr qreal kBody = 14;     // body and field text
inline constexpr qreal kEmphasis = 15; // row titles, emphasised body
inline constexpr qreal kHeading = 16;  // section headings
inline constexpr qreal kTitle = 20;    // app-bar and card titles
inline constexpr qreal kHeadline = 24; // prices, large figures
inline constexpr qreal kDisplay = 28;  // the title of a detail page

} // namespace kiru::TextSize
