/*
 * Implements the bridge's empty repository interface by holding a share of the remote data source.
 */
#pragma once

#include <memory>

#include "features/webview_bridge/data/datasources/webview_bridge_remote_data_source.h"
#include "features/webview_bridge/domain/repositories/webview_bridge_repository.h"

namespace kiru {

class WebviewBridgeRepositoryImpl : public WebviewBridgeRepository {
public:
    explicit WebviewBridgeRepositoryImpl(std::shared_ptr<WebviewBridgeRemoteDataSource> dataSource)
        : m_dataSource(std::move(dataSource))
    {
    }

private:
    // Shared ownership: the data source lives at least as long as this repository.
    std::shared_ptr<WebviewBridgeRemoteDataSource> m_dataSource;
};

} // namespace kiru
