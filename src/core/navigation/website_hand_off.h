#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>

namespace kiru {

// The addresses through which the system browser shows a page of the
// website: the plain page for a guest, the session hand-off (which signs the
// browser in with the app's token, then shows the page) for a signed-in
// user. The web-view bridge feature provides them (registered in the
// container) for the system-browser bridge.
class WebsiteHandOff {
public:
    virtual ~WebsiteHandOff() = default;

    // The stored bearer token, if any.
    virtual QCoro::Task<std::optional<QString>> getAccessToken() = 0;
    // The website's own address of the path.
    virtual QUrl buildGuestLoadUri(const QString &path) const = 0;
    // The hand-off address for the path. Throws when it cannot be made.
    virtual QCoro::Task<QUrl> resolveAuthenticatedLoadUri(QString token, QString path) = 0;
};

} // namespace kiru
