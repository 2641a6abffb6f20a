#pragma once

namespace kiru {

class ServiceLocator;

// The author's catalogue: data source, repository, use cases and state holders.
void registerAuthorBooksDependencies(ServiceLocator &locator);

} // namespace kiru
