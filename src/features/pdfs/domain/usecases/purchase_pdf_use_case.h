#pragma once

#include "core/use_case.h"
#include "features/pdfs/domain/repositories/pdfs_repository.h"

namespace kiru {

// Buying a PDF goes through the website's checkout page, so this has no
// call; it is kept for the purchase holder.
class PurchasePdfUseCase : public UseCase<PdfsRepository> {
public:
    using UseCase::UseCase;
};

} // namespace kiru
