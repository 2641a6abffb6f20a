#pragma once

namespace kiru {

class ServiceLocator;

// The profile and notifications block of the container: data source,
// repository, use cases, UnreadBadgeCubit (one for the app) and the state
// holders of the account forms and the notifications page (one per page).
void registerProfileDependencies(ServiceLocator &locator);

} // namespace kiru
