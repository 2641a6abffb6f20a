#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

// The address of a PDF's bytes (no page asks for it).
class GetPdfBytesUrlUseCase : public UseCase<PdfsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(int resourceId) { return m_repository->getPdfBytesUrl(resourceId); }
};

} // namespace kiru
