#pragma once

namespace kiru {

class ServiceLocator;

// The reviews block: the data source, the repository, the use cases (the
// book page reads the top reviews through one), then the state holders.
void registerReviewsDependencies(ServiceLocator &locator);

} // namespace kiru
