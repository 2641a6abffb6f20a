#pragma once

#include <QJsonObject>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace kiru {

class AppLocalStorage;

// The last good home reply, kept on this machine (one per installation,
// public content, kept across sign-out) for when the web service cannot be
// reached.
class HomeLocalDataSource {
public:
    virtual ~HomeLocalDataSource() = default;
    // The kept reply; none when nothing is kept or the kept text is empty,
    // no JSON, or not a JSON object.
    virtual std::optional<QJsonObject> getCachedHomeFeed() const = 0;
    // Keeps a reply; completes with whether the store took it.
    virtual QCoro::Task<bool> cacheHomeFeed(QJsonObject reply) = 0;
};

class HomeLocalDataSourceImpl : public HomeLocalDataSource {
public:
    explicit HomeLocalDataSourceImpl(std::shared_ptr<AppLocalStorage> storage);

    std::optional<QJsonObject> getCachedHomeFeed() const override;
    QCoro::Task<bool> cacheHomeFeed(QJsonObject reply) override;

private:
    std::shared_ptr<AppLocalStorage> m_storage;
};

} // namespace kiru
