/*
 * Forwards each awards operation to the remote data source and wraps its task with resultOf, so
 * that callers receive a Result. The methods are not coroutines: they hand the running task on
 * without awaiting it themselves.
 */
#include "features/awards/data/repositories/awards_repository_impl.h"

#include "core/network/result_of.h"
#include "features/awards/data/datasources/awards_remote_data_source.h"

namespace kiru {

AwardsRepositoryImpl::AwardsRepositoryImpl(std::shared_ptr<AwardsRemoteDataSource> remote) : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<AwardListItemEntity>>> AwardsRepositoryImpl::getAwardsList()
{
    return resultOf(m_remote->getAwardsList());
}

QCoro::Task<Result<AwardDetailEntity>> AwardsRepositoryImpl::getAwardDetail(int id)
{
    return resultOf(m_remote->getAwardDetail(id));
}

QCoro::Task<Result<QString>> AwardsRepositoryImpl::voteAward(VoteAwardParams params)
{
    return resultOf(m_remote->voteAward(params));
}

} // namespace kiru
