/*
 * Turns a media path from the web service into a full address, and an address into a cache key
 * that does not change with its access parameters. Paths are first reduced to a form without
 * leading dots, then sorted by how they begin.
 */
#include "core/utils/media_url.h"

#include <QUrl>
#include <QUrlQuery>

#include "core/constants/app_config.h"
#include "core/utils/value_text.h"

namespace kiru {

QString resolveMediaUrl(const QString &path)
{
    return resolveMediaUrl(path, AppConfig::apiBaseUrl());
}

QString resolveMediaUrl(const QString &path, const QString &baseUrl)
{
    QString text = path.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://")))
        return text;
    // Must come before the uploads test: "../../uploads/a.jpg" only matches it once both steps up
    // are gone.
    while (text.startsWith(QLatin1String("../")))
        text.remove(0, 3);
    if (text.startsWith(QLatin1String("./")))
        text.remove(0, 2);
    // The path brings its own slash, so the base address is expected to end without one.
    if (text.startsWith(QLatin1Char('/')))
        return baseUrl + text;
    static const QLatin1String uploads("uploads/");
    if (text.startsWith(uploads))
        return baseUrl + QStringLiteral("/protected_uploads.php?file=") + encodeUriComponent(text.mid(uploads.size()));
    return baseUrl + QLatin1Char('/') + text;
}

QString mediaCacheKey(const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl parsed(trimmed, QUrl::StrictMode);
    if (!parsed.isValid())
        return url;
    // The file name alone identifies a protected upload, so other parameters may differ without
    // causing a second cache entry.
    if (parsed.path().contains(QLatin1String("protected_uploads.php"))) {
        const QString file = QUrlQuery(parsed).queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded);
        if (!file.isEmpty())
            return QStringLiteral("protected:") + file;
    }
    if (parsed.hasQuery()) {
        parsed.setQuery(QString(QLatin1String("")));
        return parsed.toString(QUrl::FullyEncoded);
    }
    return url;
}

} // namespace kiru
