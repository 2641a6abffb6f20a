#pragma once

namespace kiru {

class ServiceLocator;

// The posts block: the data source (under its own name), the repository
// and the use cases. The feed holders join it with their pages.
void registerPostsDependencies(ServiceLocator &locator);

} // namespace kiru
