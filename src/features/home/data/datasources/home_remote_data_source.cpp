/*
 * Awaits one GET for the home feed and has successfulMap turn the response into the reply object;
 * a failure leaves the coroutine as an exception for the awaiting caller.
 */
#include "features/home/data/datasources/home_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/reply_envelope.h"

namespace kiru {

HomeRemoteDataSourceImpl::HomeRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<QJsonObject> HomeRemoteDataSourceImpl::fetchHomeFeed()
{
    const QString path = QStringLiteral("/api/home-api.php");
    const ApiResponse response = co_await m_client->get(path);
    co_return successfulMap(response, QStringLiteral("Failed to load homepage"));
}

} // namespace kiru
