#pragma once

#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

class QWidget;

namespace kiru {

// Opens a page of the website in the system browser with the user's session
// carried over. Signed out: the sign-in page first (finishes with its
// result); signed in: whether the browser opened.
QCoro::Task<QVariant> openBridgedWeb(QWidget *from, QString path);

// Opens a page of the website in the system browser: through the session
// hand-off for a signed-in user, as the plain page for a guest when guests
// are allowed. A failing hand-off falls back to the plain page. Answers
// whether a page was opened; a path that would leave the site opens nothing.
QCoro::Task<bool> openSystemBrowserBridge(QWidget *from, QString path, bool allowGuest = false);

} // namespace kiru
