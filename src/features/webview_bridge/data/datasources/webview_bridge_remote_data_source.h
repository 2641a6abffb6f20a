#pragma once

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace kiru {

class ApiClient;

// Builds the addresses through which the system browser shows a page of the
// website: the plain page for a guest, the session hand-off (which signs the
// browser in with the app's token, then shows the page) for a signed-in user.
class WebviewBridgeRemoteDataSource {
public:
    explicit WebviewBridgeRemoteDataSource(std::shared_ptr<ApiClient> apiClient);

    // The stored bearer token, if any.
    QCoro::Task<std::optional<QString>> getAccessToken();
    // The website's own address of the path.
    QUrl buildGuestLoadUri(const QString &path) const;
    // The hand-off address for the path; PDF reading pages first ask the web
    // service for their stream address. Throws when that lookup is refused.
    QCoro::Task<QUrl> resolveAuthenticatedLoadUri(QString token, QString path);

private:
    QString siteAddress(const QString &pathAndQuery) const;

    std::shared_ptr<ApiClient> m_apiClient;
};

} // namespace kiru
