#pragma once

namespace kiru {

class ServiceLocator;

// The community programmes' block: the data source, the repository, the use
// cases, then the state holders (factories). Each programme adds its own.
void registerCommunityDependencies(ServiceLocator &locator);

} // namespace kiru
