/*
 * Puts the events repository on the fake web service kept by the shared backend base and builds a
 * detail holder over it, so a test can drive these layers with canned replies.
 */
#pragma once

#include <memory>

#include "features/community/programme_backend.h"
#include "features/events/data/datasources/events_remote_data_source.h"
#include "features/events/data/repositories/events_repository_impl.h"
#include "features/events/domain/usecases/attend_event_use_case.h"
#include "features/events/domain/usecases/get_event_use_case.h"
#include "features/events/presentation/states/event_detail_bloc.h"

namespace kiru::test {

inline const QString kEventsApi = QStringLiteral("/api/events.php");
inline const QString kAttendApi = QStringLiteral("/api/event-attend.php");

// The events' data layer and their detail holder on a fake web service.
struct EventsBackend : ProgrammeBackend<EventsRemoteDataSourceImpl, EventsRepositoryImpl> {
    std::shared_ptr<EventDetailBloc> detailBloc() const
    {
        // Both use cases share one repository, so a load and an attendance change reach the same
        // fake service.
        return std::make_shared<EventDetailBloc>(std::make_shared<GetEventUseCase>(repository),
                                                 std::make_shared<AttendEventUseCase>(repository));
    }
};

} // namespace kiru::test
