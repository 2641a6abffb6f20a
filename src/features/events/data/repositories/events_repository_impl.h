/*
 * Declares the events repository that sits between the use cases and the remote data source,
 * adding no caching or state of its own.
 */
#pragma once

#include <memory>

#include "features/events/domain/repositories/events_repository.h"

namespace kiru {

class EventsRemoteDataSource;

class EventsRepositoryImpl : public EventsRepository {
public:
    explicit EventsRepositoryImpl(std::shared_ptr<EventsRemoteDataSource> remote);

    QCoro::Task<Result<EventsListResult>> getEvents() override;
    QCoro::Task<Result<EventEntity>> getEvent(int id) override;
    QCoro::Task<Result<QStringList>> getEventCategories() override;
    QCoro::Task<Result<int>> createEvent(EventFormParams params) override;
    QCoro::Task<Result<int>> updateEvent(EventFormParams params) override;
    QCoro::Task<Result<QString>> attendEvent(EventAttendParams params) override;

private:
    // Must not be null: the methods call through it without a check.
    std::shared_ptr<EventsRemoteDataSource> m_remote;
};

} // namespace kiru
