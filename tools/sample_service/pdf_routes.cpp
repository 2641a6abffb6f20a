#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <memory>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The PDFs behind /api/pdf-bytes.php, by resource id.
constexpr int kSamplePdfLarge = 1;    // 12 pages of about 1 MB each
constexpr int kSamplePdfLong = 2;     // 300 text pages
constexpr int kSamplePdfNoLength = 3; // sent without a Content-Length
constexpr int kSamplePdfRefused = 4;  // refused with a short text
constexpr int kSamplePdfNotAPdf = 5;  // an HTML page instead of a PDF

// A picture of noise that no compression shrinks, so a page weighs what
// a scanned page does.
QImage samplePdfNoise(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

QByteArray samplePdfDocument(const QString &title, int pages, int noiseSide)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(96);
    writer.setTitle(title);
    QPainter painter(&writer);
    const QRect page = painter.viewport();
    for (int number = 1; number <= pages; ++number) {
        if (number > 1)
            writer.newPage();
        painter.fillRect(page, QColor(0xFA, 0xF7, 0xF0));
        painter.setPen(QColor(0x00, 0x3B, 0x64));
        painter.setFont(QFont(QStringLiteral("Open Sans"), 20, QFont::Bold));
        painter.drawText(page.adjusted(24, 24, -24, -24), Qt::AlignTop | Qt::AlignHCenter, title);
        painter.setFont(QFont(QStringLiteral("Open Sans"), 11));
        painter.setPen(QColor(0x21, 0x25, 0x29));
        const QString text =
            QStringLiteral("Chapter %1\n\nThe rains came early that year to the highlands, and the market at Piazza "
                           "filled with sellers of old books, their covers soft with reading.")
                .arg(number);
        painter.drawText(page.adjusted(32, 80, -32, -80), Qt::TextWordWrap, text);
        if (noiseSide > 0) {
            const QImage noise = samplePdfNoise(noiseSide, static_cast<quint32>(number));
            const QRect box(page.left() + 32, page.top() + 200, page.width() - 64, page.width() - 64);
            painter.drawImage(box, noise);
        }
        painter.drawText(page.adjusted(0, 0, 0, -24), Qt::AlignBottom | Qt::AlignHCenter,
                         QStringLiteral("%1 / %2").arg(number).arg(pages));
    }
    painter.end();
    return bytes;
}

// Each document is drawn once, when first asked for.
const QByteArray &samplePdfCached(int id)
{
    static QHash<int, QByteArray> drawn;
    auto found = drawn.find(id);
    if (found != drawn.end())
        return *found;
    QByteArray bytes;
    switch (id) {
    case kSamplePdfLarge:
        bytes = samplePdfDocument(QStringLiteral("The Highland Market"), 12, 940);
        break;
    case kSamplePdfLong:
        bytes = samplePdfDocument(QStringLiteral("A Long Rainy Season"), 300, 0);
        break;
    default:
        bytes = samplePdfDocument(QStringLiteral("Letters from Gondar"), 5, 0);
        break;
    }
    return *drawn.insert(id, bytes);
}

httpkit::HttpReply samplePdfBytesReply(const httpkit::HttpRequest &request)
{
    const int id = request.queryValue(QStringLiteral("id")).toInt();
    switch (id) {
    case kSamplePdfLarge:
    case kSamplePdfLong:
        return httpkit::HttpReply::text(samplePdfCached(id), 200, "application/pdf");
    case kSamplePdfNoLength: {
        // The length is left out: the body ends when the connection closes.
        httpkit::HttpReply reply;
        reply.raw =
            "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\n\r\n" + samplePdfCached(id);
        return reply;
    }
    case kSamplePdfRefused:
        return httpkit::HttpReply::text(
            QStringLiteral("ይህ መጽሐፍ የሚነበበው ከተገዛ በኋላ ብቻ ነው። Buy this PDF to read it.").toUtf8(), 403);
    case kSamplePdfNotAPdf:
        return httpkit::HttpReply::text("<!DOCTYPE html><html><body><h1>Maintenance</h1></body></html>", 200,
                                        "text/html");
    default:
        return httpkit::HttpReply::text(QByteArray(), 404);
    }
}

} // namespace

QByteArray samplePdfBytes(int id)
{
    return samplePdfCached(id);
}

void registerPdfRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    context.server.on(QStringLiteral("/api/pdf-bytes.php"), [&store](const httpkit::HttpRequest &request) {
        if (!store.signedIn(request))
            return httpkit::HttpReply::text("Please sign in to read this PDF.", 401);
        return samplePdfBytesReply(request);
    });
    // The last page read of each PDF, per account, for as long as the
    // service runs.
    auto lastPages = std::make_shared<QHash<QString, int>>();
    context.server.on(QStringLiteral("/api/pdf-license.php"), [&store, lastPages](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account) {
            return httpkit::HttpReply::json(
                {{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Please sign in.")}},
                401);
        }
        const QJsonObject body = request.json();
        const int id = body.value(QLatin1String("id")).toInt();
        const int page = body.value(QLatin1String("page")).toInt();
        if (id < 1 || page < 1) {
            return httpkit::HttpReply::json(
                {{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Invalid page")}}, 400);
        }
        lastPages->insert(QStringLiteral("%1/%2").arg(account->id).arg(id), page);
        return httpkit::HttpReply::json({{QStringLiteral("success"), true}, {QStringLiteral("page"), page}});
    });
}

} // namespace kiru::sample
