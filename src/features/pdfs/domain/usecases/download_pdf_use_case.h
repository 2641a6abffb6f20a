#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

// The bytes of a free PDF to save to disk.
class DownloadPdfUseCase : public UseCase<PdfsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QByteArray>> call(int resourceId, PdfBytesProgress onProgress,
                                         std::shared_ptr<RequestCancellation> cancellation = {})
    {
        return m_repository->readerBytes(resourceId, std::move(onProgress), true, std::move(cancellation));
    }
};

} // namespace kiru
