#pragma once

namespace kiru {

class ServiceLocator;

// The audio books: data source, repository, the five use cases and the
// state holders of the pages (factories).
void registerAudioDependencies(ServiceLocator &locator);

} // namespace kiru
