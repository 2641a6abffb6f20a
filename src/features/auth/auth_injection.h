#pragma once

namespace kiru {

class ServiceLocator;

// The sign-in block of the container: data source, repository, the native
// Google sign-in, the use cases, AuthBloc (one for the app) and the password
// recovery state holder (one per page).
void registerAuthDependencies(ServiceLocator &locator);

} // namespace kiru
