/*
 * Declares the repository that stands between the domain's Result-based interface and the remote
 * data source it shares ownership of.
 */
#pragma once

#include <memory>

#include "features/author_registration/domain/repositories/author_registration_repository.h"

namespace kiru {

// A forward declaration is enough for a shared_ptr member and keeps the network headers out.
class AuthorRegistrationRemoteDataSource;

class AuthorRegistrationRepositoryImpl : public AuthorRegistrationRepository {
public:
    explicit AuthorRegistrationRepositoryImpl(std::shared_ptr<AuthorRegistrationRemoteDataSource> remote);

    QCoro::Task<Result<AuthorRegistrationStatusResult>> getStatus() override;
    QCoro::Task<Result<Unit>> submit(AuthorRegistrationSubmitParams params) override;

private:
    std::shared_ptr<AuthorRegistrationRemoteDataSource> m_remote;
};

} // namespace kiru
