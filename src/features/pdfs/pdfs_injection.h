#pragma once

namespace kiru {

class ServiceLocator;

// The PDF books block: the data source, the repository, the eight use
// cases and the reader's state holder (a factory).
void registerPdfsDependencies(ServiceLocator &locator);

} // namespace kiru
