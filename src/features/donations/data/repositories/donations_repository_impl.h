/*
 * Declares the repository that stands between the domain interface and the data source; the
 * forward declaration suffices because only a shared_ptr to it is held.
 */
#pragma once

#include <memory>

#include "features/donations/domain/repositories/donations_repository.h"

namespace kiru {

class DonationsRemoteDataSource;

class DonationsRepositoryImpl : public DonationsRepository {
public:
    explicit DonationsRepositoryImpl(std::shared_ptr<DonationsRemoteDataSource> remote);

    QCoro::Task<Result<Unit>> submitDonateBooks(DonateBookParams params) override;

private:
    std::shared_ptr<DonationsRemoteDataSource> m_remote;
};

} // namespace kiru
