#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/events/domain/entities/event_entity.h"

namespace kiru {

class ApiClient;

// The events of the web service. Every operation throws on failure:
// AppException with the reply text, RequestError from the client.
class EventsRemoteDataSource {
public:
    virtual ~EventsRemoteDataSource() = default;

    // The upcoming events, then every event; a failure of the second
    // request leaves `all` equal to `upcoming`.
    virtual QCoro::Task<EventsListResult> getEvents() = 0;
    virtual QCoro::Task<EventEntity> getEvent(int id) = 0;
    // The built-in categories when the reply is refused or names none.
    virtual QCoro::Task<QStringList> getEventCategories() = 0;
    virtual QCoro::Task<int> createEvent(EventFormParams params) = 0;
    virtual QCoro::Task<int> updateEvent(EventFormParams params) = 0;
    virtual QCoro::Task<QString> attendEvent(EventAttendParams params) = 0;
};

class EventsRemoteDataSourceImpl : public EventsRemoteDataSource {
public:
    explicit EventsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<EventsListResult> getEvents() override;
    QCoro::Task<EventEntity> getEvent(int id) override;
    QCoro::Task<QStringList> getEventCategories() override;
    QCoro::Task<int> createEvent(EventFormParams params) override;
    QCoro::Task<int> updateEvent(EventFormParams params) override;
    QCoro::Task<QString> attendEvent(EventAttendParams params) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
