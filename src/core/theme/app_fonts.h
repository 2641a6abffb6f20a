#pragma once

#include <QChar>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringList>

namespace kiru::AppFonts {

// The face of titles and headings. One setting: change it here (and the file
// list in src/core/theme/CMakeLists.txt) to use another serif display face.
// Only its semi-bold and bold weights are embedded: every title is set in one
// of them.
inline constexpr const char *kDisplayFamily = "Playfair Display";
inline constexpr const char *kBodyFamily = "Open Sans";
// Ethiopic script is missing from both faces above; every font of the app
// falls back to this one, so Amharic titles render in the same weight.
inline constexpr const char *kEthiopicFamily = "Noto Sans Ethiopic";
inline constexpr const char *kIconFamily = "FontAwesome";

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
// The icon face at a size in logical pixels. Every size is the one face
// loaded once and scaled, so a new icon size costs no font lookup; invalid
// when the face could not be read.
QRawFont iconFace(qreal pixelSize);

// Sets a size in logical pixels on a font; fractional sizes are kept by
// going through points at the screen's logical resolution.
void setPixelSizeF(QFont &font, qreal pixelSize);

// A font size for style sheets ("14px" or "10.875pt" for fractional sizes).
QString cssSize(qreal pixelSize);

} // namespace kiru::AppFonts
