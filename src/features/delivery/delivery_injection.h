#pragma once

namespace kiru {

class ServiceLocator;

// The delivery enquiries: data source, repository, use cases and the page's
// state holder (a new one per page).
void registerDeliveryDependencies(ServiceLocator &locator);

} // namespace kiru
