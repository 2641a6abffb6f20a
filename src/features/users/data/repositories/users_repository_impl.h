/*
 * Ties the repository interface to the remote data source, which it co-owns; it stores no profile,
 * so each call goes to that source.
 */
#pragma once

#include <memory>

#include "features/users/domain/repositories/users_repository.h"

namespace kiru {

class UsersRemoteDataSource;

class UsersRepositoryImpl : public UsersRepository {
public:
    explicit UsersRepositoryImpl(std::shared_ptr<UsersRemoteDataSource> remote);

    QCoro::Task<Result<PublicUserProfileEntity>> getPublicProfile(int userId) override;

private:
    std::shared_ptr<UsersRemoteDataSource> m_remote;
};

} // namespace kiru
