#pragma once

#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/users/domain/entities/public_user_profile_entity.h"

namespace kiru {

// The public profiles as the state holder sees them: a Failure or the
// profile, never an exception.
class UsersRepository {
public:
    virtual ~UsersRepository() = default;

    virtual QCoro::Task<Result<PublicUserProfileEntity>> getPublicProfile(int userId) = 0;
};

} // namespace kiru
