#pragma once

namespace kiru {

class ServiceLocator;

// The wallet's data source, repository, use cases and state holders.
void registerWalletDependencies(ServiceLocator &locator);

} // namespace kiru
