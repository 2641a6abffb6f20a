/*
 * Asks the web service for one profile and turns the reply into an entity, passing the requested
 * id to the parser as its fallback.
 */
#include "features/users/data/datasources/users_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/reply_envelope.h"
#include "core/utils/key_values.h"
#include "features/users/data/models/public_user_profile_model.h"

namespace kiru {

UsersRemoteDataSource::UsersRemoteDataSource(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<PublicUserProfileEntity> UsersRemoteDataSource::getPublicProfile(int userId)
{
    const KeyValues query{{QStringLiteral("id"), userId}};
    const QString path = QStringLiteral("/api/user-profile.php");
    const ApiResponse response = co_await m_client->get(path, query);
    // Checked before parsing, so a failed reply throws here instead of becoming a profile of
    // defaults.
    const QJsonObject map = successfulMap(response, QStringLiteral("Could not load profile"));
    co_return publicUserProfileFromJson(map, userId);
}

} // namespace kiru
