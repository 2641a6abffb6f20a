/*
 * Turns a JSON record of the web service into a PdfResourceEntity and works out the checkout path
 * for such an entity. Fields that are missing do not stop the reading: the id falls back to 0, the
 * title to an empty text and the flags to false. The `pay_url` is stored as it came, and payPath()
 * checks it each time it is asked.
 */
#include "features/pdfs/data/models/pdf_resource_model.h"

#include <QJsonValue>
#include <QUrl>

#include "core/navigation/app_paths.h"
#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

// The JSON true or the number 1; the text "1" is not a flag.
bool pdfFlagIsSet(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    return value.isDouble() && value.toDouble() == 1.0;
}

std::optional<QString> pdfTextOf(const QJsonObject &json, QLatin1String key)
{
    return asTextOrNull(json.value(key));
}

} // namespace

QString PdfResourceEntity::payPath() const
{
    QString fallback = QStringLiteral("/pay-pdf-resource?id=%1").arg(resourceId);
    // Without "pay-pdf" somewhere in the text the address is ignored, so resource 7 gets
    // "/pay-pdf-resource?id=7".
    if (!payUrl || !payUrl->contains(QLatin1String("pay-pdf")))
        return fallback;
    const QUrl url(*payUrl, QUrl::StrictMode);
    if (!url.isValid())
        return fallback;
    // Scheme and host are dropped here. The path stays percent-encoded because it is joined to the
    // query as plain text below.
    QString path = url.path(QUrl::FullyEncoded);
    // The path is empty when "pay-pdf" stood elsewhere, as in "?x=pay-pdf".
    if (path.isEmpty())
        path = QStringLiteral("/pay-pdf-resource");
    // Only a path on this site: "//other.host/x" or "x/y" would leave it.
    if (!isSingleSlashRelativePath(path))
        return fallback;
    if (url.hasQuery())
        return path + QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    // An existing query is kept as it is; only a path without one gets the id, so "/pay-pdf/x"
    // becomes "/pay-pdf/x?id=7" for resource 7.
    return path + QStringLiteral("?id=%1").arg(resourceId);
}

PdfResourceEntity PdfResourceModel::fromJson(const QJsonObject &json)
{
    PdfResourceEntity pdf;
    pdf.resourceId = asIntOr(json.value(QLatin1String("resource_id")), 0);
    pdf.title = pdfTextOf(json, QLatin1String("title")).value_or(QString());
    pdf.author = pdfTextOf(json, QLatin1String("author"));
    pdf.authorId = asInt(json.value(QLatin1String("author_id")));
    pdf.category = pdfTextOf(json, QLatin1String("category"));
    pdf.description = pdfTextOf(json, QLatin1String("description"));
    pdf.isPremium = pdfFlagIsSet(json.value(QLatin1String("is_premium")));
    const std::optional<QString> cover = pdfTextOf(json, QLatin1String("cover_url"));
    // A blank cover counts as none, which leaves `coverUrl` unset.
    if (cover && !cover->trimmed().isEmpty())
        pdf.coverUrl = resolveMediaUrl(*cover);
    pdf.owned = pdfFlagIsSet(json.value(QLatin1String("owned")));
    pdf.payUrl = pdfTextOf(json, QLatin1String("pay_url"));
    if (const std::optional<int> size = asInt(json.value(QLatin1String("file_size"))))
        pdf.fileSize = *size;
    pdf.downloadCount = asInt(json.value(QLatin1String("download_count")));
    pdf.verificationBadge = asVerificationBadge(json);
    return pdf;
}

} // namespace kiru
