#pragma once

namespace kiru {

class ServiceLocator;

// The used-books block of the container: data source, repository and use
// cases (one each for the app), then the state holders (one per page). The
// seller's side registers its own block (features/selling).
void registerBooksDependencies(ServiceLocator &locator);

} // namespace kiru
