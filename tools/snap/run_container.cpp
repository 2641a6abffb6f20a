#include "run_container.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/platform/app_module.h"
#include "core/platform/secure_store.h"
#include "core/platform/url_launcher.h"
#include "core/storage/app_local_storage.h"
#include "injection_container.h"

namespace kiru::snap {

namespace {

class RunSecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_return m_values.contains(key) ? std::optional<QString>(m_values.value(key)) : std::nullopt;
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        m_values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        m_values.remove(key);
        co_return;
    }

private:
    QHash<QString, QString> m_values;
};

// Tool runs are offscreen: nothing is handed to a browser.
class NoBrowser : public UrlLauncher {
public:
    bool openUrl(const QUrl &url) override
    {
        QTextStream(stderr) << "not opened in a browser: " << url.toString(QUrl::RemoveQuery) << "\n";
        return false;
    }
};

} // namespace

bool RunContainer::init(const QString &baseUrl, const std::optional<QString> &token, std::optional<int> userId)
{
    // A tool runs from its own folder, not the app's.
    setAppModuleFolder(QStringLiteral(KIRU_BUILT_MODULE_DIR));
    auto secureStore = std::make_shared<RunSecureStore>();
    if (token)
        secureStore->write(QString::fromLatin1(ApiClient::kTokenKey), *token);
    ContainerConfig config;
    config.apiBaseUrl = QUrl(baseUrl);
    config.secureStore = secureStore;
    config.urlLauncher = std::make_shared<NoBrowser>();
    config.settingsFile = m_settingsFolder.filePath(QStringLiteral("settings.ini"));
    try {
        initDependencies(config);
        // As a session saved by an earlier run of the app, which names its
        // user: the pages built while the check runs are kept.
        if (token)
            sl().get<AppLocalStorage>()->setSessionUserId(userId);
    } catch (const KeyValueStoreError &error) {
        QTextStream(stderr) << "could not open the settings: " << error.what() << "\n";
        return false;
    }
    return true;
}

FreshImageCache::FreshImageCache()
{
    if (m_folder.isValid())
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_folder.path()));
}

} // namespace kiru::snap
