/*
 * Fills a service locator with test doubles and short time-outs, and reads or writes the saved
 * session straight in the stores behind it.
 */
#include "support/test_container.h"

#include "core/storage/app_local_storage.h"

namespace kiru::test {

TestContainer::TestContainer(const QUrl &apiBaseUrl, const std::function<void(ContainerConfig &)> &configure)
{
    config.apiBaseUrl = apiBaseUrl;
    config.secureStore = secureStore;
    config.urlLauncher = launcher;
    config.settingsFile = folder.filePath(QStringLiteral("settings.ini"));
    config.apiOptions.connectTimeoutMs = 3000;
    config.apiOptions.receiveTimeoutMs = 3000;
    // Runs after the defaults and before the fill, so the caller's changes win and still reach the
    // services.
    if (configure)
        configure(config);
    initDependencies(config, locator);
}

std::optional<QString> TestContainer::storedToken() const
{
    const QString key = QString::fromLatin1(ApiClient::kTokenKey);
    // Tells a missing token from an empty one, which value() alone would not.
    if (!secureStore->values.contains(key))
        return std::nullopt;
    return secureStore->values.value(key);
}

void TestContainer::storeToken(const QString &token, std::optional<int> userId)
{
    secureStore->values.insert(QString::fromLatin1(ApiClient::kTokenKey), token);
    locator.get<AppLocalStorage>()->setSessionUserId(userId);
}

} // namespace kiru::test
