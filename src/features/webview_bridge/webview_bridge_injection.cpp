#include "features/webview_bridge/webview_bridge_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/webview_bridge/data/repositories/webview_bridge_repository_impl.h"
#include "features/webview_bridge/presentation/states/webview_bridge_bloc.h"

namespace kiru {

void registerWebviewBridgeDependencies(ServiceLocator &locator)
{
    registerLazySingletonOf<WebviewBridgeRemoteDataSource, ApiClient>(locator);
    locator.registerLazySingleton<WebviewBridgeRepository>([&locator] {
        return std::make_shared<WebviewBridgeRepositoryImpl>(locator.get<WebviewBridgeRemoteDataSource>());
    });
    registerFactoryOf<WebViewBridgeBloc, WebviewBridgeRepository>(locator);
    // The system-browser bridge makes a data source of its own for each
    // opening rather than sharing the registered one.
    locator.registerFactory<WebsiteHandOff>(
        [&locator] { return std::make_shared<WebviewBridgeRemoteDataSource>(locator.get<ApiClient>()); });
}

} // namespace kiru
