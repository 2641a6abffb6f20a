#pragma once

namespace kiru {

class ServiceLocator;

// The presales block: data source, repository, every presale use case and
// the buyer's state holders (factories).
void registerPresalesDependencies(ServiceLocator &locator);

} // namespace kiru
