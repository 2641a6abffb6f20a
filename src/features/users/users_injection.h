#pragma once

namespace kiru {

class ServiceLocator;

// The public profiles' data source, repository, use case and state holder.
void registerUsersDependencies(ServiceLocator &locator);

} // namespace kiru
