#pragma once

namespace kiru {

class ServiceLocator;

// The posts block: the data source (under its own name), the repository,
// the use cases and the factories of the feed, post and editor holders.
void registerPostsDependencies(ServiceLocator &locator);

} // namespace kiru
