#pragma once

namespace kiru {

class ServiceLocator;

// The moderation block of the container: its data source alone (one for the
// app). The moderation views call it themselves.
void registerModerationDependencies(ServiceLocator &locator);

} // namespace kiru
