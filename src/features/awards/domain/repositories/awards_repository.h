#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/awards/domain/entities/award_entity.h"

namespace kiru {

// The awards as their state holders see them: every operation gives a
// Failure or its value, and never throws.
class AwardsRepository {
public:
    virtual ~AwardsRepository() = default;

    virtual QCoro::Task<Result<QList<AwardListItemEntity>>> getAwardsList() = 0;
    virtual QCoro::Task<Result<AwardDetailEntity>> getAwardDetail(int id) = 0;
    // The vote gives the confirmation text.
    virtual QCoro::Task<Result<QString>> voteAward(VoteAwardParams params) = 0;
};

} // namespace kiru
