#pragma once

namespace kiru {

class ServiceLocator;

// The messages' data source, repository, use cases, the inbox's state
// holder and the chat's factory with two parameters (the other user's id and
// the optional book id).
void registerMessagesDependencies(ServiceLocator &locator);

} // namespace kiru
