#pragma once

namespace kiru {

class ServiceLocator;

// The rentals block: data source, repository, the nine use cases and the
// renters' state holders (factories).
void registerRentalsDependencies(ServiceLocator &locator);

} // namespace kiru
