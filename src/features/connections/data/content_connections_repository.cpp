/*
 * Fetches connected content from one public endpoint through a JSON client of its own. `search`
 * builds its query and goes through `get`, which turns an unsuccessful reply into an exception, so
 * parsing sees successful replies only.
 */
#include "features/connections/data/content_connections_repository.h"

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/network/api_client.h"
#include "core/network/reply_envelope.h"
#include "core/network/request_error.h"

namespace kiru {

namespace {

const QString kConnectionsPath = QStringLiteral("/api/content-connections.php");

} // namespace

ContentConnectionsRepository::ContentConnectionsRepository(QUrl baseUrl, PublicJsonClient::Options options)
    : m_client(std::move(baseUrl), options)
{
}

std::shared_ptr<ContentConnectionsRepository> ContentConnectionsRepository::forApp()
{
    return std::make_shared<ContentConnectionsRepository>(appServices().get<ApiClient>()->baseUrl());
}

QCoro::Task<QJsonObject> ContentConnectionsRepository::get(KeyValues query)
{
    // Keeps the repository, and with it `m_client`, alive while the coroutine is suspended. The
    // object must therefore be owned by a shared_ptr, as `forApp` makes it.
    auto self = shared_from_this();
    const QJsonObject reply = co_await m_client.get(kConnectionsPath, std::move(query));
    if (!isSuccessful(reply))
        throw FormatError(QStringLiteral("Related content unavailable"));
    co_return reply;
}

// The strings are taken by value, so the coroutine does not depend on the caller's copies.
QCoro::Task<QList<ContentLink>> ContentConnectionsRepository::search(QString kind, QString text)
{
    auto self = shared_from_this();
    KeyValues query{{QStringLiteral("action"), QStringLiteral("search")},
                    {QStringLiteral("kind"), kind},
                    {QStringLiteral("search"), text}};
    const QJsonObject reply = co_await get(std::move(query));
    co_return ContentLink::parse(reply.value(QLatin1String("items")));
}

} // namespace kiru
