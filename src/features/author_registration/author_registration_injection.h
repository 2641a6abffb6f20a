#pragma once

namespace kiru {

class ServiceLocator;

// The application to become an author: data source, repository, use cases
// and the page's state holder (a factory).
void registerAuthorRegistrationDependencies(ServiceLocator &locator);

} // namespace kiru
