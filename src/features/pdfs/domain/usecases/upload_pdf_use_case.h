#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

// Shares a PDF; gives the web service's confirmation text.
class UploadPdfUseCase : public UseCase<PdfsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(UploadPdfParams params) { return m_repository->upload(std::move(params)); }
};

} // namespace kiru
