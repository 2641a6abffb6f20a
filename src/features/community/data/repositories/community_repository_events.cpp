// The events' operations of the community repository.

#include "core/network/result_of.h"
#include "features/community/data/datasources/community_remote_data_source.h"
#include "features/community/data/repositories/community_repository_impl.h"

namespace kiru {

// This is no coroutine itself: it hands the data source's task straight to resultOf, so a failure
// comes back inside the Result.
QCoro::Task<Result<EventsListResult>> CommunityRepositoryImpl::getEvents()
{
    return resultOf(m_remote->getEvents());
}

QCoro::Task<Result<EventEntity>> CommunityRepositoryImpl::getEvent(int id)
{
    return resultOf(m_remote->getEvent(id));
}

// The parameters are moved on because this copy is not used again.
QCoro::Task<Result<QString>> CommunityRepositoryImpl::attendEvent(EventAttendParams params)
{
    return resultOf(m_remote->attendEvent(std::move(params)));
}

QCoro::Task<Result<QStringList>> CommunityRepositoryImpl::getEventCategories()
{
    return resultOf(m_remote->getEventCategories());
}

// Create and update take the same EventFormParams and differ here only in the operation they call;
// neither checks the parameters first.
QCoro::Task<Result<int>> CommunityRepositoryImpl::createEvent(EventFormParams params)
{
    return resultOf(m_remote->createEvent(std::move(params)));
}

QCoro::Task<Result<int>> CommunityRepositoryImpl::updateEvent(EventFormParams params)
{
    return resultOf(m_remote->updateEvent(std::move(params)));
}

} // namespace kiru
