#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "features/users/domain/entities/public_user_profile_entity.h"

namespace kiru {

class ApiClient;

// The public profiles endpoint; open to visitors (the token goes along when
// one is stored, so the web service can tell follows and one's own
// profile). Throws on failure: the reply's `message`, else "Could not load
// profile".
class UsersRemoteDataSource {
public:
    explicit UsersRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<PublicUserProfileEntity> getPublicProfile(int userId);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
