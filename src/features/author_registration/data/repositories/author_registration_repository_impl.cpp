/*
 * Forwards both operations to the remote data source and hands the task it returns to resultOf(),
 * which turns the source's value-or-throw style into the Result that the interface promises.
 */
#include "features/author_registration/data/repositories/author_registration_repository_impl.h"

#include "core/network/result_of.h"
#include "features/author_registration/data/datasources/author_registration_remote_data_source.h"

namespace kiru {

AuthorRegistrationRepositoryImpl::AuthorRegistrationRepositoryImpl(
    std::shared_ptr<AuthorRegistrationRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<AuthorRegistrationStatusResult>> AuthorRegistrationRepositoryImpl::getStatus()
{
    return resultOf(m_remote->getStatus());
}

QCoro::Task<Result<Unit>> AuthorRegistrationRepositoryImpl::submit(AuthorRegistrationSubmitParams params)
{
    // The parameters are this call's own copy, so moving them on spares another.
    return resultOf(m_remote->submit(std::move(params)));
}

} // namespace kiru
