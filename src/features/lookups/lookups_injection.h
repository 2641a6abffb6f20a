#pragma once

namespace kiru {

class ServiceLocator;

// The lookups block of the container: data source, repository and the four
// use cases, all lazy single instances. Needs ApiClient registered.
void registerLookupsDependencies(ServiceLocator &locator);

} // namespace kiru
