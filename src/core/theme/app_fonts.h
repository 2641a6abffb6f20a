#pragma once

#include <QChar>
#include <QFont>
#include <QString>
#include <QStringList>

namespace kiru::AppFonts {

// The face of titles and headings. One setting: change it here (and the file
// list in src/core/theme/CMakeLists.txt) to use another serif display face.
inline constexpr const char *kDisplayFamily = "Noto Serif Display";
inline constexpr const char *kBodyFamily = "Open Sans";
// Ethiopic script is missing from both faces above; every font of the app
// falls back to this one, so Amharic titles render in the same weight.
inline constexpr const char *kEthiopicFamily = "Noto Sans Ethiopic";
inline constexpr const char *kIconFamily = "FontAwesome";

// Glyphs of the icon font (Font Awesome 4.7 code points).
namespace Glyph {
inline constexpr char16_t kBook = 0xF02D;
inline constexpr char16_t kTrophy = 0xF091;
inline constexpr char16_t kUser = 0xF007;
inline constexpr char16_t kSearch = 0xF002;
inline constexpr char16_t kFilter = 0xF0B0;
inline constexpr char16_t kRefresh = 0xF021;
inline constexpr char16_t kCloud = 0xF0C2;
inline constexpr char16_t kPicture = 0xF03E;
inline constexpr char16_t kChevronRight = 0xF054;
inline constexpr char16_t kChevronLeft = 0xF053;
inline constexpr char16_t kAngleRight = 0xF105;
inline constexpr char16_t kAngleDown = 0xF107;
inline constexpr char16_t kArrowRight = 0xF061;
inline constexpr char16_t kArrowLeft = 0xF060;
inline constexpr char16_t kPlus = 0xF067;
inline constexpr char16_t kBellOutline = 0xF0A2;
inline constexpr char16_t kCertificate = 0xF0A3;
inline constexpr char16_t kCheck = 0xF00C;
inline constexpr char16_t kShoppingCart = 0xF07A;
inline constexpr char16_t kLink = 0xF0C1;
inline constexpr char16_t kPaperPlane = 0xF1D8;
inline constexpr char16_t kBuilding = 0xF1AD;
inline constexpr char16_t kTimes = 0xF00D;
inline constexpr char16_t kInbox = 0xF01C;
} // namespace Glyph

// Registers the embedded font files with the font database. Safe to call
// more than once; returns false when a file could not be registered.
bool load();

// Family lists with the Ethiopic fallback behind the main face.
QStringList bodyFamilies();
QStringList displayFamilies();

// A font of the given face at a size in logical pixels (fractions kept) and
// weight.
QFont body(qreal pixelSize, int weight = QFont::Normal);
QFont display(qreal pixelSize, int weight = QFont::Bold);
QFont icon(qreal pixelSize);

// Sets a size in logical pixels on a font; fractional sizes are kept by
// going through points at the screen's logical resolution.
void setPixelSizeF(QFont &font, qreal pixelSize);

// A font size for style sheets ("14px" or "10.875pt" for fractional sizes).
QString cssSize(qreal pixelSize);

} // namespace kiru::AppFonts
