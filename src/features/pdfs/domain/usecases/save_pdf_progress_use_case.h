#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

// Keeps the last page read, locally and on the web service.
class SavePdfProgressUseCase : public UseCase<PdfsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(int resourceId, int page)
    {
        return m_repository->saveReadingProgress(resourceId, page);
    }
};

} // namespace kiru
