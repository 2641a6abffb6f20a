/*
 * Adapts the data source, which reports failure by throwing, to the repository's contract of a
 * Result: resultOf takes the task and gives the value callers await.
 */
#include "features/donations/data/repositories/donations_repository_impl.h"

#include "core/network/result_of.h"
#include "features/donations/data/datasources/donations_remote_data_source.h"

namespace kiru {

DonationsRepositoryImpl::DonationsRepositoryImpl(std::shared_ptr<DonationsRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<Unit>> DonationsRepositoryImpl::submitDonateBooks(DonateBookParams params)
{
    return resultOf(m_remote->submitDonateBooks(std::move(params)));
}

} // namespace kiru
