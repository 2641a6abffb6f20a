// The lottery, community lists and book donation operations of the community
// repository.

#include "core/network/result_of.h"
#include "features/community/data/datasources/community_remote_data_source.h"
#include "features/community/data/repositories/community_repository_impl.h"

namespace kiru {

QCoro::Task<Result<CommunityListFeedEntity>> CommunityRepositoryImpl::getCommunityList(QString listType)
{
    return resultOf(m_remote->getCommunityList(std::move(listType)));
}

} // namespace kiru
