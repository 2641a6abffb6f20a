/*
 * Assembles the application's service container from a ContainerConfig. The key-value store is
 * opened first, then the platform services, local storage, API client and sign-in block are
 * registered, and the remaining features follow. Most of this only stores recipes that run when a
 * service is requested; connecting the unauthorized callback is the step that resolves the API
 * client at once, so its registration has to come earlier. The recipes keep their own copies of
 * the config's values, while the callback keeps a reference to the locator.
 */
#include "injection_container.h"

#include "core/constants/app_config.h"
#include "core/di/service_locator.h"
#include "core/platform/file_picker.h"
#include "core/platform/image_picker.h"
#include "core/platform/keychain_secure_store.h"
#include "core/platform/known_folders.h"
#include "core/platform/url_launcher.h"
#include "core/storage/app_local_storage.h"
#include "features/auctions/auctions_injection.h"
#include "features/audio/audio_injection.h"
#include "features/auth/auth_injection.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/author_books/author_books_injection.h"
#include "features/author_registration/author_registration_injection.h"
#include "features/awards/awards_injection.h"
#include "features/books/books_injection.h"
#include "features/catalog/catalog_injection.h"
#include "features/community/community_injection.h"
#include "features/delivery/delivery_injection.h"
#include "features/donations/donations_injection.h"
#include "features/events/events_injection.h"
#include "features/exchange/exchange_injection.h"
#include "features/home/home_injection.h"
#include "features/lookups/lookups_injection.h"
#include "features/lottery/lottery_injection.h"
#include "features/messages/messages_injection.h"
#include "features/moderation/moderation_injection.h"
#include "features/pdfs/pdfs_injection.h"
#include "features/posts/posts_injection.h"
#include "features/presales/presales_injection.h"
#include "features/profile/profile_injection.h"
#include "features/quiz/quiz_injection.h"
#include "features/rentals/rentals_injection.h"
#include "features/reviews/reviews_injection.h"
#include "features/selling/selling_injection.h"
#include "features/users/users_injection.h"
#include "features/wallet/wallet_injection.h"
#include "features/webview_bridge/webview_bridge_injection.h"

namespace kiru {

namespace {

// Platform services the views use beside the feature blocks.
void registerPlatformDependencies(ServiceLocator &locator, const ContainerConfig &config)
{
    // The recipe runs later, when the config may be gone: main passes a temporary. Each lambda
    // therefore captures a copy of the shared pointer, never the config itself. The launcher has
    // no default here, so the recipe returns whatever the config held.
    std::shared_ptr<UrlLauncher> launcher = config.urlLauncher;
    locator.registerLazySingleton<UrlLauncher>([launcher] { return launcher; });
    std::shared_ptr<ImagePicker> imagePicker = config.imagePicker;
    locator.registerLazySingleton<ImagePicker>([imagePicker]() -> std::shared_ptr<ImagePicker> {
        // A picker from the config wins. The desktop one is made inside the recipe, so it is not
        // constructed unless it is needed.
        return imagePicker ? imagePicker : std::make_shared<DesktopImagePicker>();
    });
    std::shared_ptr<FilePicker> filePicker = config.filePicker;
    locator.registerLazySingleton<FilePicker>([filePicker]() -> std::shared_ptr<FilePicker> {
        return filePicker ? filePicker : std::make_shared<DesktopFilePicker>();
    });
    std::shared_ptr<KnownFolders> knownFolders = config.knownFolders;
    locator.registerLazySingleton<KnownFolders>([knownFolders]() -> std::shared_ptr<KnownFolders> {
        return knownFolders ? knownFolders : std::make_shared<DesktopKnownFolders>();
    });
}

void registerApiClient(ServiceLocator &locator, const ContainerConfig &config)
{
    const QUrl baseUrl = config.apiBaseUrl;
    std::shared_ptr<SecureStore> secureStore = config.secureStore;
    const ApiClient::Options options = config.apiOptions;
    // Captures by value for the same reason: the client is built after this function has returned,
    // and its address, secure store and options must still exist then.
    locator.registerLazySingleton<ApiClient>(
        [baseUrl, secureStore, options] { return std::make_shared<ApiClient>(baseUrl, secureStore, options); });
}

// Right after the sign-in block: a refused token signs the user out. AuthBloc
// is created here only if nothing asked for it before.
void connectUnauthorizedCallback(ServiceLocator &locator)
{
    // Getting the client builds it now, so that the callback is in place for the requests of
    // whoever shares it. AuthBloc is looked up inside the callback, when a token is refused, which
    // leaves it uncreated at start-up. The locator is held by reference and must outlive the
    // client's use of the callback.
    locator.get<ApiClient>()->setOnUnauthorized([&locator] { locator.get<AuthBloc>()->add(AuthSessionExpired{}); });
}

} // namespace

ContainerConfig ContainerConfig::forDesktop()
{
    // The pickers, known folders and settings file stay unset on purpose of the defaults: null
    // pointers select the desktop versions in registerPlatformDependencies, and an empty file name
    // selects the platform's own settings store.
    ContainerConfig config;
    config.apiBaseUrl = QUrl(AppConfig::apiBaseUrl());
    config.secureStore = std::make_shared<KeychainSecureStore>();
    config.urlLauncher = std::make_shared<DesktopUrlLauncher>();
    return config;
}

void initDependencies(const ContainerConfig &config, ServiceLocator &locator)
{
    // Nothing is registered before the store is open.
    std::shared_ptr<QSettings> store = openKeyValueStore(config.settingsFile);

    registerPlatformDependencies(locator, config);
    // The lambda shares ownership of the opened store, so the settings object outlives this
    // function and is the very one whose opening was checked above.
    locator.registerLazySingleton<AppLocalStorage>([store] { return std::make_shared<AppLocalStorage>(store); });
    // Must precede connectUnauthorizedCallback, which asks for the client straight away.
    registerApiClient(locator, config);
    registerAuthDependencies(locator);
    connectUnauthorizedCallback(locator);
    // Each feature adds its block at its place in this order.
    registerLookupsDependencies(locator);
    registerHomeDependencies(locator);
    registerBooksDependencies(locator);
    registerSellingDependencies(locator);
    registerPostsDependencies(locator);
    registerUsersDependencies(locator);
    registerPdfsDependencies(locator);
    // Its recipes reach the API client through the locator, so they rely on the registration above
    // without building anything here.
    registerWalletDependencies(locator);
    registerMessagesDependencies(locator);
    registerCommunityDependencies(locator);
    registerReviewsDependencies(locator);
    registerDonationsDependencies(locator);
    registerLotteryDependencies(locator);
    registerEventsDependencies(locator);
    registerAwardsDependencies(locator);
    registerAuctionsDependencies(locator);
    registerQuizDependencies(locator);
    registerRentalsDependencies(locator);
    registerAudioDependencies(locator); // audio books
    registerExchangeDependencies(locator);
    registerProfileDependencies(locator);
    registerCatalogDependencies(locator);
    registerModerationDependencies(locator);
    registerAuthorBooksDependencies(locator);
    registerAuthorRegistrationDependencies(locator);
    registerDeliveryDependencies(locator);
    registerPresalesDependencies(locator);
    // Also registers WebsiteHandOff, the interface through which pages are opened in the system
    // browser.
    registerWebviewBridgeDependencies(locator);
}

void initDependencies(const ContainerConfig &config)
{
    // main passes the same sl() to KiruBooksApp afterwards, so the application works with the
    // container filled here. The two-argument overload lets a caller fill a separate locator
    // instead.
    initDependencies(config, sl());
}

} // namespace kiru
