/*
 * Talks to the PDF endpoints of the web service and turns the replies into entities, texts or raw
 * bytes. The JSON calls share one path: build the query, await the client, pass the reply through
 * successfulMap() with a fallback text, then read the fields they need. readerBytes() goes its own
 * way, because a document arrives in chunks, either for the caller's sink or for a buffer with a
 * size cap, and its errors come as short bodies. Reading progress is stored locally before it is
 * sent.
 */
#include "features/pdfs/data/datasources/pdfs_remote_data_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSettings>
#include <QStringDecoder>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/network/request_error.h"
#include "core/storage/app_local_storage.h"
#include "core/utils/logging.h"
#include "features/pdfs/data/models/pdf_resource_model.h"

namespace kiru {

namespace {

const QString kPdfApiPath = QStringLiteral("/api/pdf-api.php");
const QString kPdfBytesPath = QStringLiteral("/api/pdf-bytes.php");
const QString kPdfLicensePath = QStringLiteral("/api/pdf-license.php");
// Counted in bytes, not characters, as the check runs before decoding.
constexpr qsizetype kPdfReasonMaxBytes = 400;

QList<PdfResourceEntity> pdfResourceList(const QJsonObject &map, QLatin1String key)
{
    const QJsonArray rows = objectList(map, key);
    QList<PdfResourceEntity> pdfs;
    pdfs.reserve(rows.size());
    for (const auto &row : rows)
        pdfs.append(PdfResourceModel::fromJson(row.toObject()));
    return pdfs;
}

} // namespace

PdfsRemoteDataSource::PdfsRemoteDataSource(std::shared_ptr<ApiClient> client, std::shared_ptr<AppLocalStorage> storage,
                                           int bytesReceiveTimeoutMs, qint64 readerMaxBytes)
    : m_client(std::move(client)), m_storage(std::move(storage)), m_bytesReceiveTimeoutMs(bytesReceiveTimeoutMs),
      m_readerMaxBytes(readerMaxBytes)
{
}

QCoro::Task<QList<PdfResourceEntity>> PdfsRemoteDataSource::catalog(std::optional<QString> category,
                                                                    std::optional<QString> search,
                                                                    std::optional<QString> sort)
{
    // The page and the limit are fixed; callers choose only the filters and the order.
    KeyValues query{{QStringLiteral("action"), QStringLiteral("catalog")},
                    {QStringLiteral("page"), 1},
                    {QStringLiteral("limit"), 24}};
    // Leaves out a filter that is missing or empty, so no blank parameter is sent. With an empty
    // search and a category given, the query holds action, page, limit and category.
    const auto addGiven = [&query](const QString &key, const std::optional<QString> &value) {
        if (value && !value->isEmpty())
            query.append({key, *value});
    };
    addGiven(QStringLiteral("search"), search);
    addGiven(QStringLiteral("category"), category);
    addGiven(QStringLiteral("sort"), sort);
    const ApiResponse response = co_await m_client->get(kPdfApiPath, query);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load PDFs"));
    co_return pdfResourceList(map, QLatin1String("resources"));
}

QCoro::Task<PdfLibrary> PdfsRemoteDataSource::library()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("library")}};
    const ApiResponse response = co_await m_client->get(kPdfApiPath, query);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load library"));
    PdfLibrary library;
    library.purchased = pdfResourceList(map, QLatin1String("purchased"));
    library.free = pdfResourceList(map, QLatin1String("free"));
    co_return library;
}

QCoro::Task<PdfResourceEntity> PdfsRemoteDataSource::status(int resourceId)
{
    const QString notFound = QStringLiteral("PDF not found");
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("status")}, {QStringLiteral("id"), resourceId}};
    const ApiResponse response = co_await m_client->get(kPdfApiPath, query);
    const QJsonObject map = successfulMap(response, notFound);
    const QJsonValue resource = map.value(QLatin1String("resource"));
    // A reply can pass as successful and still carry no resource; that counts as not found, with
    // the reply's own message if it has one.
    if (resource.isNull() || resource.isUndefined())
        throw AppException(replyMessage(map, notFound), response.statusCode);
    // toObject() would turn any other type into an empty object and so into a blank PDF, so it is
    // refused here.
    if (!resource.isObject())
        throwUnexpectedReply();
    QJsonObject merged = resource.toObject();
    // These two may stand beside the resource instead of inside it, and the outer value wins:
    // `owned` false inside and true outside gives true. A null or missing outer value leaves the
    // inner one as it is.
    for (const QLatin1String key : {QLatin1String("owned"), QLatin1String("pay_url")}) {
        const QJsonValue topLevel = map.value(key);
        if (!topLevel.isNull() && !topLevel.isUndefined())
            merged.insert(key, topLevel);
    }
    co_return PdfResourceModel::fromJson(merged);
}

// Taken by value, so the coroutine holds its own parameters for as long as the upload runs.
QCoro::Task<QString> PdfsRemoteDataSource::upload(UploadPdfParams params)
{
    const KeyValues fields{{QStringLiteral("title"), params.title},
                           {QStringLiteral("category"), params.category},
                           {QStringLiteral("author"), params.author},
                           // Uploads are never premium from this form.
                           {QStringLiteral("is_premium"), QStringLiteral("0")},
                           {QStringLiteral("premium_price"), params.premiumPrice},
                           {QStringLiteral("payment_mode"), params.paymentMode}};
    MultipartFiles files;
    files.fileField = QStringLiteral("pdf_file");
    files.filePath = params.filePath;
    files.filename = params.fileName.value_or(QString());
    // The cover is optional; an empty path adds no second file to the form.
    if (params.coverImagePath && !params.coverImagePath->isEmpty())
        files.extraFiles.append({QStringLiteral("cover_image"), *params.coverImagePath});
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("upload")}};
    const ApiResponse response = co_await m_client->postMultipart(kPdfApiPath, fields, files, query);
    const QJsonObject map = successfulMap(response, QStringLiteral("Upload failed"));
    co_return replyMessage(map, QStringLiteral("Uploaded — pending admin review"));
}

QCoro::Task<QString> PdfsRemoteDataSource::getPdfBytesUrl(int resourceId, QString token)
{
    Q_UNUSED(resourceId);
    Q_UNUSED(token);
    // An address with the token in its query would end up in histories and
    // logs; nothing needs one, so none is made.
    throw AppException(QStringLiteral("This PDF can only be opened in the app."));
    // Never reached, but it makes the function a coroutine, so the exception is thrown to whoever
    // awaits the task and not at the call itself.
    co_return QString();
}

// Fetches a document in one of two ways. With a `sink` the chunks go straight to the caller and no
// cap is applied here; without one they are gathered in memory up to m_readerMaxBytes and
// returned. In both cases a status other than 200 ends in an AppException.
QCoro::Task<QByteArray> PdfsRemoteDataSource::readerBytes(int resourceId, PdfProgressCallback onProgress, bool download,
                                                          std::function<bool(const QByteArray &)> sink,
                                                          std::shared_ptr<RequestCancellation> cancellation)
{
    // Noted first, because `sink` is moved into the options below and can no longer be asked after
    // that.
    const bool streamed = static_cast<bool>(sink);
    KeyValues query{{QStringLiteral("id"), resourceId}};
    if (download)
        query.append({QStringLiteral("download"), QStringLiteral("1")});
    RawGetOptions options;
    options.receiveTimeoutMs = m_bytesReceiveTimeoutMs;
    options.cancellation = std::move(cancellation);
    // The reader's document is kept here, through a sink that stops the
    // download as soon as the announced length or the bytes pass the cap.
    const auto kept = std::make_shared<QByteArray>();
    // Shared, since the callbacks move into the request with the options while this coroutine
    // still has to read the flag and the bytes afterwards.
    const auto tooLarge = std::make_shared<bool>(false);
    if (streamed) {
        options.onProgress = std::move(onProgress);
        options.sink = std::move(sink);
    } else {
        const qint64 cap = m_readerMaxBytes;
        options.onProgress = [onProgress = std::move(onProgress), kept, tooLarge, cap](qint64 received, qint64 total) {
            // Too large an announced length only sets the flag here; the sink then refuses the
            // next chunk. A fitting length reserves the buffer once, which spares it from growing
            // chunk by chunk, and a total of 0 or less reserves nothing.
            if (total > cap)
                *tooLarge = true;
            else if (total > 0 && kept->capacity() < total)
                kept->reserve(total);
            if (onProgress)
                onProgress(received, total);
        };
        options.sink = [kept, tooLarge, cap](const QByteArray &chunk) {
            // Covers replies that announce no length or too small a one. With a cap of 1000 and
            // 900 bytes kept, a chunk of 100 still fits and one of 101 is refused before it is
            // added.
            if (*tooLarge || kept->size() + chunk.size() > cap) {
                *tooLarge = true;
                return false;
            }
            kept->append(chunk);
            return true;
        };
    }
    ApiResponse response;
    try {
        response = co_await m_client->getBytes(kPdfBytesPath, query, std::move(options));
    } catch (const RequestError &) {
        // A request that failed after the flag was set is told as too large, not as a network
        // error; any other failure goes on unchanged.
        if (*tooLarge)
            throw AppException(QString::fromLatin1(kTooLargeToReadText));
        throw;
    }
    // A sink takes the body of every success; any other body is the reply's.
    const bool inSink = response.statusCode >= 200 && response.statusCode < 300;
    const QByteArray body = inSink && !streamed ? std::move(*kept) : response.body.toByteArray();
    if (response.statusCode == 200) {
        // The sink's owner knows how much it received.
        if (body.isEmpty() && !streamed)
            throw AppException(QStringLiteral("This PDF is empty"), response.statusCode);
        co_return body;
    }
    QString reason = bytesReason(body);
    if (reason.isEmpty()) {
        // Used when the body gives no usable reason: a 403 speaks of access, while a 500 reads
        // "Could not open this PDF (500)".
        reason = response.statusCode == 403 ? QStringLiteral("You do not have access to this PDF")
                                            : QStringLiteral("Could not open this PDF (%1)").arg(response.statusCode);
    }
    throw AppException(reason, response.statusCode);
}

QCoro::Task<> PdfsRemoteDataSource::saveReadingProgress(int resourceId, int page)
{
    // Pages count from 1; anything lower is neither stored nor sent.
    if (page < 1)
        co_return;
    // Done before the request, so the page is remembered on this device even when sending fails.
    rememberLocalPage(resourceId, page);
    const JsonBody body(KeyValues{{QStringLiteral("id"), resourceId}, {QStringLiteral("page"), page}});
    const KeyValues query{{QStringLiteral("id"), resourceId}};
    const ApiResponse response = co_await m_client->post(kPdfLicensePath, body, query);
    // The returned map is not needed; the call is there to check the reply.
    successfulMap(response, QStringLiteral("Could not save progress"));
}

QString PdfsRemoteDataSource::bytesReason(const QByteArray &body)
{
    // A body of 400 bytes is still read as a reason, one of 401 is not; the caller then falls back
    // to its own text.
    if (body.isEmpty() || body.size() > kPdfReasonMaxBytes)
        return {};
    // Stateless, so a character cut off at the end counts as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    // Latin-1 gives every byte a character, so this cannot fail: a lone byte 0xE9 is an error in
    // UTF-8 but reads as "é" here.
    if (utf8.hasError())
        text = QString::fromLatin1(body);
    return text.trimmed();
}

QString PdfsRemoteDataSource::lastPageKey(int resourceId)
{
    return QStringLiteral("pdf_last_page_%1").arg(resourceId);
}

void PdfsRemoteDataSource::rememberLocalPage(int resourceId, int page)
{
    // The storage is optional; without it the page goes to the web service only.
    if (!m_storage)
        return;
    QSettings &store = m_storage->store();
    store.setValue(lastPageKey(resourceId), page);
    // Writes at once. QSettings would otherwise save later, and the status read below could not
    // yet tell of a failed write.
    store.sync();
    // A store that cannot be written only loses the local copy.
    if (store.status() != QSettings::NoError)
        qCWarning(lcNet, "could not keep the last page read of PDF %d", resourceId);
}

} // namespace kiru
