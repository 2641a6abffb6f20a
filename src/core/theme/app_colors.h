#pragma once

#include <QColor>
#include <QRgb>

namespace kiru::AppColors {

// The palette of the one app theme. Screens take their colours from here,
// never from literals of their own.
inline constexpr QRgb kNavy = 0xFF003B64;        // primary, app bar, focused borders, selection
inline constexpr QRgb kDeepNavy = 0xFF002642;    // text and icons on amber
inline constexpr QRgb kAmber = 0xFFFFC107;       // secondary, filled buttons, indicators
inline constexpr QRgb kOrange = 0xFFFF9800;      // right end of the gold rule
inline constexpr QRgb kInk = 0xFF212529;         // headings and body text
inline constexpr QRgb kSlate = 0xFF5C6770;       // small body text, field labels
inline constexpr QRgb kGrey = 0xFF8A939C;        // hints, helper text, field icons
inline constexpr QRgb kNavIconGrey = 0xFF6B7380; // unselected navigation icons
inline constexpr QRgb kHairline = 0xFFE6EAF0;    // field and card borders, dividers, image placeholders
inline constexpr QRgb kPageBackground = 0xFFF5F7FA;
inline constexpr QRgb kErrorRed = 0xFFDC3545;
inline constexpr QRgb kSuccessGreen = 0xFF1E8E3E; // call buttons, "verified" labels
inline constexpr QRgb kPickedGreen = 0xFF198754;  // a picked file, a chosen author
inline constexpr QRgb kInfoBlue = 0xFF1976D2;     // message buttons
inline constexpr QRgb kSurface = 0xFFFFFFFF;
inline constexpr QRgb kCoverBackground = 0xFFE5E7EB;  // behind book covers while they load
inline constexpr QRgb kCoverPlaceholder = 0xFF9CA3AF; // the book icon of a missing cover
// The home page's hero and event cards, and the event countdown.
inline constexpr QRgb kHeroBlue = 0xFF0A5186;        // the light end of the hero's gradient
inline constexpr QRgb kEventOrange = 0xFFF39C12;     // event pictures without an image, the "EVENT" badge
inline constexpr QRgb kEventDeepOrange = 0xFFE67E22; // the dark end of that gradient
inline constexpr QRgb kCountdownAmber = 0xFFFBBF24;  // "Starts in" on dark ground
inline constexpr QRgb kLiveGreen = 0xFF047857;       // "Happening Now" on light ground
inline constexpr QRgb kLiveGreenGlow = 0x1F10B981;   // its chip on light ground
inline constexpr QRgb kLiveMint = 0xFF6EE7B7;        // "Happening Now" on dark ground
inline constexpr QRgb kLiveMintGlow = 0x386EE7B7;    // its chip on dark ground
// The colours of other firms' sign-in marks.
inline constexpr QRgb kGoogleRed = 0xFFEA4335;
inline constexpr QRgb kTelegramBlue = 0xFF229ED9;

inline QColor color(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}
// The colour at an opacity between 0 and 1.
inline QColor withOpacity(QRgb rgb, qreal opacity)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

} // namespace kiru::AppColors
