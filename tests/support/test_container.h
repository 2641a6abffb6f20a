#pragma once

#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "core/di/service_locator.h"
#include "injection_container.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_url_launcher.h"

namespace kiru::test {

// A container filled the way start-up fills it, but on the given web service
// (usually a FakeWebService), an in-memory secure store, a recording URL
// launcher and a settings file of its own. Short time-outs keep failing
// requests quick.
class TestContainer {
public:
    // `configure` may change the configuration (fake pickers, say) before the
    // container is filled.
    explicit TestContainer(const QUrl &apiBaseUrl, const std::function<void(ContainerConfig &)> &configure = {});

    template <typename T> std::shared_ptr<T> get() { return locator.get<T>(); }

    // The token as the secure store holds it.
    std::optional<QString> storedToken() const;
    // A session saved by an earlier run: its token, and the user the app
    // last saw signed in with it (none: a session saved before the app kept
    // its user).
    void storeToken(const QString &token, std::optional<int> userId = 7);

    QTemporaryDir folder;
    ContainerConfig config;
    std::shared_ptr<InMemorySecureStore> secureStore = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    ServiceLocator locator;
};

} // namespace kiru::test
