#pragma once

#include <QString>
#include <QUrl>
#include <memory>

#include "core/network/api_client.h"

namespace kiru {

class FilePicker;
class ImagePicker;
class KnownFolders;
class SecureStore;
class ServiceLocator;
class UrlLauncher;

// What start-up decides about the platform; tests build their own with the
// fake web service, an in-memory secure store and a settings file of their own.
struct ContainerConfig {
    QUrl apiBaseUrl;
    std::shared_ptr<SecureStore> secureStore;
    std::shared_ptr<UrlLauncher> urlLauncher;
    // The system's file dialogs unless given (tests give fakes).
    std::shared_ptr<ImagePicker> imagePicker;
    std::shared_ptr<FilePicker> filePicker;
    // Where saved files go: the user's own folders unless given.
    std::shared_ptr<KnownFolders> knownFolders;
    // An INI file for the key-value store; empty: the platform's own store.
    QString settingsFile;
    ApiClient::Options apiOptions;

    // The installed app: the compiled-in web service, the system keychain,
    // the system browser and the platform's settings store.
    static ContainerConfig forDesktop();
};

// Fills the container: opens the key-value store first (throws
// KeyValueStoreError and registers nothing when it cannot be opened), then
// registers every feature block in its fixed order. Creates only the
// ApiClient, to give it the callback that signs the user out when the web
// service refuses the token.
void initDependencies(const ContainerConfig &config, ServiceLocator &locator);
void initDependencies(const ContainerConfig &config);

} // namespace kiru
