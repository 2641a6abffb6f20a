/*
 * Passes a profile request straight to the repository without checking the id; the state holder
 * turns away ids of 0 or below first.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/users/domain/repositories/users_repository.h"

namespace kiru {

class GetPublicUserProfileUseCase : public UseCase<UsersRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<PublicUserProfileEntity>> call(int userId) { return m_repository->getPublicProfile(userId); }
};

} // namespace kiru
