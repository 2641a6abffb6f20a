/*
 * Starts the data source's list request and passes its task through resultOf, so that a thrown
 * error reaches the state holder as a Failure inside the Result.
 */
#include "features/community/data/repositories/community_lists_repository_impl.h"

#include "core/network/result_of.h"
#include "features/community/data/datasources/community_lists_remote_data_source.h"

namespace kiru {

CommunityListsRepositoryImpl::CommunityListsRepositoryImpl(std::shared_ptr<CommunityListsRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<CommunityListFeedEntity>> CommunityListsRepositoryImpl::getCommunityList(QString listType)
{
    return resultOf(m_remote->getCommunityList(std::move(listType)));
}

} // namespace kiru
