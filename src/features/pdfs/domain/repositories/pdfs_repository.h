#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/either.h"
#include "core/network/failure.h"
#include "core/network/request_cancellation.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

// Reports (bytes received so far, total bytes; below 1 when unknown).
using PdfBytesProgress = std::function<void(qint64 received, qint64 total)>;
// Takes the bytes of a PDF as they arrive; false stops the download.
using PdfBytesSink = std::function<bool(const QByteArray &chunk)>;

// The PDF books as the state holders see them: every operation gives a
// Failure or its value, and never throws.
class PdfsRepository {
public:
    virtual ~PdfsRepository() = default;

    virtual QCoro::Task<Result<QList<PdfResourceEntity>>>
    catalog(std::optional<QString> category, std::optional<QString> search, std::optional<QString> sort) = 0;
    virtual QCoro::Task<Result<PdfLibrary>> library() = 0;
    virtual QCoro::Task<Result<PdfResourceEntity>> status(int resourceId) = 0;
    virtual QCoro::Task<Result<QString>> upload(UploadPdfParams params) = 0;
    virtual QCoro::Task<Result<QString>> getPdfBytesUrl(int resourceId) = 0;
    // With a sink the bytes go into it and the result holds none. A cancelled
    // fetch ends in a Failure.
    virtual QCoro::Task<Result<QByteArray>> readerBytes(int resourceId, PdfBytesProgress onProgress,
                                                        bool download = false, PdfBytesSink sink = {},
                                                        std::shared_ptr<RequestCancellation> cancellation = {}) = 0;
    virtual QCoro::Task<Result<Unit>> saveReadingProgress(int resourceId, int page) = 0;
};

} // namespace kiru
