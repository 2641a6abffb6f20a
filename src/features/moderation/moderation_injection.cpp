/*
 * Registers the moderation data source behind its interface; the factory holds the locator by
 * reference, so the locator must outlive its own registration.
 */
#include "features/moderation/moderation_injection.h"

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "features/moderation/data/datasources/moderation_remote_data_source.h"

namespace kiru {

void registerModerationDependencies(ServiceLocator &locator)
{
    locator.registerLazySingleton<ModerationRemoteDataSource>(
        [&locator] { return std::make_shared<ModerationRemoteDataSourceImpl>(locator.get<ApiClient>()); });
}

} // namespace kiru
