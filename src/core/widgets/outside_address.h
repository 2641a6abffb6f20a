#pragma once

#include <QUrl>

namespace kiru {

// Hands an address to the system through the container's UrlLauncher: a
// web page to the browser, mailto: to the mail program, tel: and sms: to
// the phone apps. Returns whether the system took it: false for an invalid
// address, when no launcher is registered and when the launcher fails, so
// the caller can say it could not open it.
bool openOutsideAddress(const QUrl &url);

} // namespace kiru
