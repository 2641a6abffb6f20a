#include "core/theme/app_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace kiru::AppFonts {

namespace {

const char *const kFontFiles[] = {
    ":/fonts/OpenSans-Regular.ttf",         ":/fonts/OpenSans-Semibold.ttf",        ":/fonts/OpenSans-Bold.ttf",
    ":/fonts/OpenSans-ExtraBold.ttf",       ":/fonts/NotoSerifDisplay-Regular.ttf", ":/fonts/NotoSerifDisplay-Bold.ttf",
    ":/fonts/NotoSansEthiopic-Regular.ttf", ":/fonts/NotoSansEthiopic-Bold.ttf",    ":/fonts/fontawesome-webfont.ttf",
};

qreal logicalDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

QFont withFamilies(const QStringList &families, qreal pixelSize, int weight)
{
    QFont font;
    font.setFamilies(families);
    setPixelSizeF(font, pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

bool load()
{
    static bool loaded = false;
    static bool ok = true;
    if (loaded)
        return ok;
    loaded = true;
    for (const char *file : kFontFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            ok = false;
    }
    return ok;
}

QStringList bodyFamilies()
{
    return {QString::fromLatin1(kBodyFamily), QString::fromLatin1(kEthiopicFamily)};
}

QStringList displayFamilies()
{
    return {QString::fromLatin1(kDisplayFamily), QString::fromLatin1(kEthiopicFamily)};
}

QFont body(qreal pixelSize, int weight)
{
    return withFamilies(bodyFamilies(), pixelSize, weight);
}

QFont display(qreal pixelSize, int weight)
{
    return withFamilies(displayFamilies(), pixelSize, weight);
}

QFont icon(qreal pixelSize)
{
    QFont font(QString::fromLatin1(kIconFamily));
    setPixelSizeF(font, pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void setPixelSizeF(QFont &font, qreal pixelSize)
{
    // Points, not pixels: code that scales a font by its point size (a title
    // twice the body size) keeps working, and fractions are kept.
    font.setPointSizeF(qMax<qreal>(1, pixelSize) * 72.0 / logicalDpi());
}

QString cssSize(qreal pixelSize)
{
    const qreal rounded = qRound(pixelSize);
    if (qFuzzyCompare(rounded, pixelSize))
        return QString::number(int(rounded)) + QStringLiteral("px");
    return QString::number(pixelSize * 72.0 / logicalDpi(), 'f', 3) + QStringLiteral("pt");
}

} // namespace kiru::AppFonts
