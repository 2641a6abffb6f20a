#include "core/theme/app_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QResource>
#include <QScreen>
#include <QtMath>

#include "core/theme/system_fonts.h"

namespace kiru::AppFonts {

namespace {

const char *const kIconFontFile = ":/fonts/fontawesome-webfont.ttf";

const char *const kFontFiles[] = {
    ":/fonts/OpenSans-Regular.ttf",         ":/fonts/OpenSans-Semibold.ttf",        ":/fonts/OpenSans-Bold.ttf",
    ":/fonts/OpenSans-ExtraBold.ttf",       ":/fonts/PlayfairDisplay-SemiBold.ttf", ":/fonts/PlayfairDisplay-Bold.ttf",
    ":/fonts/NotoSansEthiopic-Regular.ttf", ":/fonts/NotoSansEthiopic-Bold.ttf",    kIconFontFile,
};

// Registers a font embedded in the program. The faces are stored without
// compression, so the font database can read them where they lie instead of
// from a private copy of every file (2.8 MB read and kept at start).
QByteArray embeddedFontData(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
    return {};
}

int addEmbeddedFont(const QString &path)
{
    const QByteArray data = embeddedFontData(path);
    if (!data.isEmpty())
        return QFontDatabase::addApplicationFontFromData(data);
    return QFontDatabase::addApplicationFont(path);
}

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
    waitForSystemFonts();
    for (const char *file : kFontFiles) {
        if (addEmbeddedFont(QString::fromLatin1(file)) < 0)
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

QRawFont iconFace(qreal pixelSize)
{
    // Loading a face asks the system's font configuration how to render it,
    // which costs about as much as drawing a whole card; a copy at another
    // size shares the face and its settings. Painting happens on the GUI
    // thread only, so one cache serves every caller.
    static const QRawFont base = [] {
        QByteArray data = embeddedFontData(QString::fromLatin1(kIconFontFile));
        if (data.isEmpty()) {
            QFile file(QString::fromLatin1(kIconFontFile));
            if (file.open(QIODevice::ReadOnly))
                data = file.readAll();
        }
        return QRawFont(data, 16, QFont::PreferDefaultHinting);
    }();
    static QHash<int, QRawFont> sized;
    if (!base.isValid())
        return base;
    const qreal size = qMax<qreal>(1, pixelSize);
    const int key = qRound(size * 64);
    auto it = sized.constFind(key);
    if (it == sized.cend()) {
        QRawFont face = base;
        face.setPixelSize(size);
        it = sized.insert(key, face);
    }
    return *it;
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
