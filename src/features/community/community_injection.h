#pragma once

namespace kiru {

class ServiceLocator;

// The shared community lists (bulk sellers, donations): the data source, the
// repository, the use case and the state holder (a factory). Each programme
// registers its own block.
void registerCommunityDependencies(ServiceLocator &locator);

} // namespace kiru
