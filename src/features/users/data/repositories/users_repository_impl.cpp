/*
 * Hands the data source's task to `resultOf`, which turns a thrown error into a Failure, so
 * callers need no try block.
 */
#include "features/users/data/repositories/users_repository_impl.h"

#include "core/network/result_of.h"
#include "features/users/data/datasources/users_remote_data_source.h"

namespace kiru {

UsersRepositoryImpl::UsersRepositoryImpl(std::shared_ptr<UsersRemoteDataSource> remote) : m_remote(std::move(remote)) {}

QCoro::Task<Result<PublicUserProfileEntity>> UsersRepositoryImpl::getPublicProfile(int userId)
{
    return resultOf(m_remote->getPublicProfile(userId));
}

} // namespace kiru
