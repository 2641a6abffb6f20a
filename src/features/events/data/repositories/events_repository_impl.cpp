/*
 * Adapts the throwing data source to the repository interface: each method starts the matching
 * remote operation and passes its task to resultOf, which delivers the outcome as a Result. The
 * methods are plain functions that return that task, not coroutines themselves.
 */
#include "features/events/data/repositories/events_repository_impl.h"

#include "core/network/result_of.h"
#include "features/events/data/datasources/events_remote_data_source.h"

namespace kiru {

EventsRepositoryImpl::EventsRepositoryImpl(std::shared_ptr<EventsRemoteDataSource> remote) : m_remote(std::move(remote))
{
}

QCoro::Task<Result<EventsListResult>> EventsRepositoryImpl::getEvents()
{
    return resultOf(m_remote->getEvents());
}

QCoro::Task<Result<EventEntity>> EventsRepositoryImpl::getEvent(int id)
{
    return resultOf(m_remote->getEvent(id));
}

QCoro::Task<Result<QString>> EventsRepositoryImpl::attendEvent(EventAttendParams params)
{
    // The parameters are moved into the remote coroutine, which owns them while it waits.
    return resultOf(m_remote->attendEvent(std::move(params)));
}

QCoro::Task<Result<QStringList>> EventsRepositoryImpl::getEventCategories()
{
    return resultOf(m_remote->getEventCategories());
}

QCoro::Task<Result<int>> EventsRepositoryImpl::createEvent(EventFormParams params)
{
    return resultOf(m_remote->createEvent(std::move(params)));
}

QCoro::Task<Result<int>> EventsRepositoryImpl::updateEvent(EventFormParams params)
{
    return resultOf(m_remote->updateEvent(std::move(params)));
}

} // namespace kiru
