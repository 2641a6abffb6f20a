#pragma once

namespace kiru {

class ServiceLocator;

// The quiz block: the data source, the repository, the use cases, then the
// state holder (a factory).
void registerQuizDependencies(ServiceLocator &locator);

} // namespace kiru
