#pragma once

#include "core/updates/app_update_gate.h"

namespace kiru {

class ServiceLocator;

// The update gate as the app runs it: a policy service on the web service's
// base URL and the app's key-value store, the system browser, and the update
// notifications (which do nothing on the desktop) told of every policy.
AppUpdateGateOptions appUpdateGateOptions(ServiceLocator &locator);

} // namespace kiru
