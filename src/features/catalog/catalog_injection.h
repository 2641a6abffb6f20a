#pragma once

namespace kiru {

class ServiceLocator;

// The catalogue's data source, repository, use cases and state holders.
void registerCatalogDependencies(ServiceLocator &locator);

} // namespace kiru
