#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

// The user's free and bought PDFs.
class GetPdfLibraryUseCase : public UseCase<PdfsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<PdfLibrary>> call() { return m_repository->library(); }
};

} // namespace kiru
