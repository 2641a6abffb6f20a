#pragma once

namespace kiru {

class ServiceLocator;

// The home feed's block of the container: the two data sources, the
// repository, the use case and the app-wide HomeBloc, each one for the app.
void registerHomeDependencies(ServiceLocator &locator);

} // namespace kiru
