#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

// The bytes of a free PDF to save to disk, handed to the sink as they
// arrive (a large file is never held in memory whole).
class DownloadPdfUseCase : public UseCase<PdfsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QByteArray>> call(int resourceId, PdfBytesProgress onProgress, PdfBytesSink sink,
                                         std::shared_ptr<RequestCancellation> cancellation = {})
    {
        return m_repository->readerBytes(resourceId, std::move(onProgress), true, std::move(sink),
                                         std::move(cancellation));
    }
};

} // namespace kiru
