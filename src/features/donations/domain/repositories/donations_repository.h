#pragma once

#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/donations/domain/entities/donation_entity.h"

namespace kiru {

// Book donations as the form's state holder sees them: every operation
// gives a Failure or its value, and never throws.
class DonationsRepository {
public:
    virtual ~DonationsRepository() = default;

    virtual QCoro::Task<Result<Unit>> submitDonateBooks(DonateBookParams params) = 0;
};

} // namespace kiru
