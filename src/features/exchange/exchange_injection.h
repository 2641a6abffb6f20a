#pragma once

namespace kiru {

class ServiceLocator;

// Book swaps: data source, repository, the six use cases and the four state
// holders (a new one per page).
void registerExchangeDependencies(ServiceLocator &locator);

} // namespace kiru
