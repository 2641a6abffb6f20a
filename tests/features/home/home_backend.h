/*
 * Assembles the home feed's data layer for tests, from a fake web service up to the use case, with
 * its settings in a temporary folder. A test first sets the web reply or plants kept text, then
 * calls the repository or the use case. Both ends of the kept copy stay reachable through the
 * shared settings and storage, so a test can write or read it without a load. Small helpers supply
 * a sample reply and its text form.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "core/network/api_client.h"
#include "core/storage/app_local_storage.h"
#include "features/home/data/datasources/home_local_data_source.h"
#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/data/repositories/home_repository_impl.h"
#include "features/home/domain/usecases/get_home_feed_use_case.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

// A kept-copy store that refuses every write, as a full disk would.
class RefusingHomeLocalDataSource : public HomeLocalDataSource {
public:
    std::optional<QJsonObject> getCachedHomeFeed() const override { return std::nullopt; }
    // Refusal is told by a false result, not by an exception.
    QCoro::Task<bool> cacheHomeFeed(QJsonObject) override { co_return false; }
};

// The home feed's data layer on a fake web service and a settings file of
// its own.
struct HomeBackend {
    // A null override selects the real local source over storage, the object keptText() reads.
    // With an override, the repository gets that source instead.
    explicit HomeBackend(std::shared_ptr<HomeLocalDataSource> localOverride = {})
        : settings(std::make_shared<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)),
          storage(std::make_shared<AppLocalStorage>(settings)),
          api(std::make_shared<ApiClient>(service.url(), std::make_shared<InMemorySecureStore>())),
          remote(std::make_shared<HomeRemoteDataSourceImpl>(api)),
          local(localOverride ? std::move(localOverride) : std::make_shared<HomeLocalDataSourceImpl>(storage)),
          repository(std::make_shared<HomeRepositoryImpl>(remote, local)),
          useCase(std::make_shared<GetHomeFeedUseCase>(repository))
    {
    }

    void answer(const QJsonObject &reply) { service.reply(QStringLiteral("/api/home-api.php"), reply); }
    // Drops the connection instead of sending an error reply, so the client gets no answer to
    // parse.
    void goOffline()
    {
        service.on(QStringLiteral("/api/home-api.php"), [](const HttpRequest &) { return HttpReply::dropped(); });
    }
    std::optional<QString> keptText() const { return storage->homeFeedCache(); }
    // Writes the raw text past the data source, which lets tests plant broken JSON. The key must
    // match the one homeFeedCache() reads.
    void keep(const QString &text) { settings->setValue(QStringLiteral("home_feed_cache_json"), text); }

    // Members are initialised in this order: settings needs the folder's path, api needs the
    // service's address, and the layers below need those above them.
    QTemporaryDir dir;
    FakeWebService service;
    std::shared_ptr<QSettings> settings;
    std::shared_ptr<AppLocalStorage> storage;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<HomeRemoteDataSourceImpl> remote;
    std::shared_ptr<HomeLocalDataSource> local;
    std::shared_ptr<HomeRepositoryImpl> repository;
    std::shared_ptr<GetHomeFeedUseCase> useCase;
};

// A home reply with a title, one featured listing and one category.
inline QJsonObject homeReply(const QString &title = QStringLiteral("Fresh"))
{
    return {{"success", true},
            {"hero", QJsonObject{{"title", title}}},
            {"featured", QJsonArray{QJsonObject{{"book_id", 42}, {"title", "Oromay"}, {"price", 250}}}},
            {"categories", QJsonArray{QJsonObject{{"name", "Fiction"}, {"count", 3}}}},
            {"available_books_count", 1234}};
}

// QJsonObject keeps its keys sorted, so equal objects give equal text and tests may compare
// strings.
inline QString homeJsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace kiru::test
