#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/request_cancellation.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class ApiClient;
class AppLocalStorage;

// Reports (bytes received so far, total bytes); the total is below 1 when
// the reply announces no length.
using PdfProgressCallback = std::function<void(qint64 received, qint64 total)>;

// The PDF endpoints. Every operation returns its value or throws:
// AppException with the reply's `message` or the operation's own text,
// RequestError from the client, FormatError for a reply of the wrong shape.
class PdfsRemoteDataSource {
public:
    static constexpr int kBytesReceiveTimeoutMs = 180'000;
    // The largest PDF the reader takes: it holds the whole document in
    // memory, and the renderer needs about three times as much again while
    // it opens it (a 300 MB document peaked at 1.19 GB). Saving a copy to
    // disk streams and has no cap.
    static constexpr qint64 kReaderMaxBytes = qint64{100} * 1024 * 1024;
    static constexpr const char *kTooLargeToReadText = "This PDF is too large to open in the app (over 100 MB).";

    // `storage` keeps the last page read; `bytesReceiveTimeoutMs` is how long
    // a PDF's bytes may pause and `readerMaxBytes` the reader's cap (tests
    // pass smaller ones).
    PdfsRemoteDataSource(std::shared_ptr<ApiClient> client, std::shared_ptr<AppLocalStorage> storage = {},
                         int bytesReceiveTimeoutMs = kBytesReceiveTimeoutMs, qint64 readerMaxBytes = kReaderMaxBytes);

    // `search`, `category` and `sort` are sent only when given and not empty.
    QCoro::Task<QList<PdfResourceEntity>> catalog(std::optional<QString> category, std::optional<QString> search,
                                                  std::optional<QString> sort);
    QCoro::Task<PdfLibrary> library();
    // The reply's top-level `owned` and `pay_url` win over the resource's.
    QCoro::Task<PdfResourceEntity> status(int resourceId);
    // The web service's confirmation text.
    QCoro::Task<QString> upload(UploadPdfParams params);
    // No address carries the token: this always fails (the bytes travel
    // through readerBytes with the token in a header).
    QCoro::Task<QString> getPdfBytesUrl(int resourceId, QString token);
    // The PDF's bytes; `download` asks for the copy to save. With a sink the
    // bytes of a successful reply go into it as they arrive and none are
    // returned; without one a document over the reader's cap fails with
    // kTooLargeToReadText, as soon as its length or its bytes show it.
    QCoro::Task<QByteArray> readerBytes(int resourceId, PdfProgressCallback onProgress, bool download = false,
                                        std::function<bool(const QByteArray &)> sink = {},
                                        std::shared_ptr<RequestCancellation> cancellation = {});
    // Keeps the page locally, then tells the web service; a page below 1
    // does nothing.
    QCoro::Task<> saveReadingProgress(int resourceId, int page);

    // The text a refused bytes reply explains itself with: a short body
    // (400 bytes at most) as UTF-8 (Latin-1 when it is none), trimmed;
    // empty otherwise.
    static QString bytesReason(const QByteArray &body);
    // The local key of the last page read.
    static QString lastPageKey(int resourceId);

private:
    void rememberLocalPage(int resourceId, int page);

    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<AppLocalStorage> m_storage;
    int m_bytesReceiveTimeoutMs;
    qint64 m_readerMaxBytes;
};

} // namespace kiru
