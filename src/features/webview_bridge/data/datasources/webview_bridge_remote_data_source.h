#pragma once

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/navigation/website_hand_off.h"

namespace kiru {

class ApiClient;

// Builds the addresses through which the system browser shows a page of the
// website: the plain page for a guest, the session hand-off (which signs the
// browser in with the app's token, then shows the page) for a signed-in user.
class WebviewBridgeRemoteDataSource : public WebsiteHandOff {
public:
    explicit WebviewBridgeRemoteDataSource(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<std::optional<QString>> getAccessToken() override;
    QUrl buildGuestLoadUri(const QString &path) const override;
    // PDF reading pages first ask the web service for their stream address;
    // throws when that lookup is refused.
    QCoro::Task<QUrl> resolveAuthenticatedLoadUri(QString token, QString path) override;

private:
    QString siteAddress(const QString &pathAndQuery) const;

    std::shared_ptr<ApiClient> m_apiClient;
};

} // namespace kiru
