/*
 * Assembles the update gate's options from services resolved through the locator. Storage, API
 * client and URL launcher must be registered before the call, since get() throws for an unknown
 * type. The base URL is read once here, so the gate keeps that value.
 */
#include "app/update_gate_setup.h"

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/platform/url_launcher.h"
#include "core/storage/app_local_storage.h"
#include "core/updates/app_update_notifications.h"
#include "core/updates/app_update_service.h"

namespace kiru {

AppUpdateGateOptions appUpdateGateOptions(ServiceLocator &locator)
{
    std::shared_ptr<AppLocalStorage> storage = locator.get<AppLocalStorage>();
    // Shares the store's lifetime with the storage that owns it.
    std::shared_ptr<QSettings> store(storage, &storage->store());
    const QUrl baseUrl = locator.get<ApiClient>()->baseUrl();
    auto notifications = std::make_shared<AppUpdateNotifications>(store);

    AppUpdateGateOptions options;
    // Each call builds a new service. The captured store shares ownership of the storage, so it
    // stays valid while this callback exists.
    options.makeService = [store, baseUrl] {
        AppUpdateService::Options serviceOptions;
        serviceOptions.baseUrl = baseUrl;
        serviceOptions.store = store;
        return std::make_shared<AppUpdateService>(std::move(serviceOptions));
    };
    options.onUpdate = [notifications](AppUpdateInfo info) { return notifications->notifySilently(std::move(info)); };
    options.launcher = locator.get<UrlLauncher>();
    return options;
}

} // namespace kiru
