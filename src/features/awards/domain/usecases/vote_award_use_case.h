#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/awards/domain/repositories/awards_repository.h"

namespace kiru {

// Casts the user's vote in one category; gives the confirmation text.
class VoteAwardUseCase : public UseCase<AwardsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(VoteAwardParams params) { return m_repository->voteAward(params); }
};

} // namespace kiru
