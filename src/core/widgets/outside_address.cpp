#include "core/widgets/outside_address.h"

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/platform/url_launcher.h"

namespace kiru {

bool openOutsideAddress(const QUrl &url)
{
    if (!url.isValid())
        return false;
    try {
        return appServices().get<UrlLauncher>()->openUrl(url);
    } catch (const std::exception &) {
        // No launcher, or it failed: the caller reports that nothing opened.
        return false;
    }
}

} // namespace kiru
