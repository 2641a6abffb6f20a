#pragma once

namespace kiru {

// The bridge's repository. The bridge itself talks to its data source, so
// this has no operations; it exists for the bridge's state holder.
class WebviewBridgeRepository {
public:
    virtual ~WebviewBridgeRepository() = default;
};

} // namespace kiru
