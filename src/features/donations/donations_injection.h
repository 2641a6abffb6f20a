#pragma once

namespace kiru {

class ServiceLocator;

// The block of this programme: the data source, the repository, the use
// cases, then the state holders (factories).
void registerDonationsDependencies(ServiceLocator &locator);

} // namespace kiru
