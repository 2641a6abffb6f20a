#include "core/widgets/outside_address.h"

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/platform/url_launcher.h"
#include "core/utils/logging.h"

namespace kiru {

bool openOutsideAddress(const QUrl &url)
{
    if (!url.isValid())
        return false;
    try {
        return appServices().get<UrlLauncher>()->openUrl(url);
    } catch (const std::exception &) {
        // No launcher, or it failed: the caller reports that nothing opened.
        logSwallowed(lcPlatform, "could not open an outside address");
        return false;
    }
}

} // namespace kiru
