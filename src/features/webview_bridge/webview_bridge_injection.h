#pragma once

namespace kiru {

class ServiceLocator;

// The web-view bridge's block: its data source, repository and state holder.
void registerWebviewBridgeDependencies(ServiceLocator &locator);

} // namespace kiru
