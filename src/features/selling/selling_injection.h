#pragma once

namespace kiru {

class ServiceLocator;

// The seller tools' block of the container: data source, repository and use
// cases (one each for the app), then the state holders (one per page). The
// sell page also reads a listing through the marketplace's block.
void registerSellingDependencies(ServiceLocator &locator);

} // namespace kiru
