#pragma once

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/platform/package_info.h"
#include "core/updates/app_update_info.h"

namespace kiru {

// Reads the web service's update policy for this platform, compares it with
// the installed build and keeps the last policy it obtained, so a build that
// was once required stays required across restarts, also without network.
// Has its own HTTP client without token: the policy is public.
class AppUpdateService : public std::enable_shared_from_this<AppUpdateService> {
public:
    static constexpr const char *kCheckFailedMessage = "Could not check for updates. Check your connection and retry.";
    static constexpr const char *kInvalidResponseMessage = "Invalid app version response";
    static constexpr const char *kWindowsUrlRequiredMessage = "A Windows HTTPS download URL is required.";
    static constexpr const char *kVersionPath = "/api/app-version.php";

    struct Options {
        QUrl baseUrl;
        // The key-value store that keeps the last policy.
        std::shared_ptr<QSettings> store;
        // "windows" here; "android" on the phone build.
        QString platformKey = QStringLiteral("windows");
        std::function<PackageInfo()> installed = &PackageInfo::installed;
        // The phone store's newest build; asked only on "android".
        std::function<QCoro::Task<std::optional<int>>()> storeBuild;
        std::chrono::milliseconds connectTimeout{8000};
        std::chrono::milliseconds receiveTimeout{8000};
        std::chrono::milliseconds requestLimit{12000};
        std::chrono::milliseconds cacheLimit{3000};
        std::chrono::milliseconds storeBuildLimit{8000};
    };

    explicit AppUpdateService(Options options);

    // The policy in force: the web service's, unless a stored one that still
    // requires an update names a higher build (or the service cannot be
    // reached). Throws AppException(kCheckFailedMessage) when no policy is
    // known. Stores the result.
    QCoro::Task<AppUpdateInfo> check();
    // The stored policy against the installed build; nothing when there is
    // none or it cannot be read.
    QCoro::Task<std::optional<AppUpdateInfo>> loadCached();

    // The key under which the last policy is stored.
    QString policyKey() const;
    // A policy object against an installed version; throws FormatError with
    // the reason when the policy is not valid for the platform.
    static AppUpdateInfo decode(const QJsonObject &policy, const PackageInfo &installed, const QString &platformKey);

private:
    QCoro::Task<std::optional<AppUpdateInfo>> remote(PackageInfo installed);
    QCoro::Task<std::optional<AppUpdateInfo>> fetchRemote(PackageInfo installed);
    QCoro::Task<std::optional<int>> lookUpStoreBuild();
    std::optional<AppUpdateInfo> withStoreBuild(const std::optional<AppUpdateInfo> &result, int storeBuild,
                                                const PackageInfo &installed) const;
    void store(const AppUpdateInfo &info);

    Options m_options;
    QNetworkAccessManager m_network;
};

} // namespace kiru
