#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/awards/domain/repositories/awards_repository.h"

namespace kiru {

// One award with its categories and nominees.
class GetAwardDetailUseCase : public UseCase<AwardsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<AwardDetailEntity>> call(int id) { return m_repository->getAwardDetail(id); }
};

} // namespace kiru
