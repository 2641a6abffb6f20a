/*
 * Declares the repository that serves the domain interface from a remote data source. Callers hold
 * it as a RentalsRepository and get Results, while the exceptions of the source stay behind it.
 */
#pragma once

#include <memory>

#include "features/rentals/domain/repositories/rentals_repository.h"

namespace kiru {

// A forward declaration is enough for a shared_ptr member and keeps the data source's header out
// of this one; the .cpp includes the full type to call it.
class RentalsRemoteDataSource;

class RentalsRepositoryImpl : public RentalsRepository {
public:
    explicit RentalsRepositoryImpl(std::shared_ptr<RentalsRemoteDataSource> remote);

    QCoro::Task<Result<QList<RentalListItemEntity>>> getRentals() override;
    QCoro::Task<Result<RentalDetailEntity>> getRentalDetail(int rentalBookId) override;
    QCoro::Task<Result<QString>> requestRental(RentalRequestParams params) override;
    QCoro::Task<Result<MyRentalsHub>> getMyRentalsHub() override;
    QCoro::Task<Result<Unit>> toggleRentalStatus(int rentalBookId, QString status) override;
    QCoro::Task<Result<int>> createOrUpdateRental(RentalFormParams params) override;
    QCoro::Task<Result<QString>> approveRequest(int transactionId) override;
    QCoro::Task<Result<QString>> rejectRequest(int transactionId, QString reason) override;
    QCoro::Task<Result<QString>> returnRental(int transactionId) override;

private:
    // Shared ownership keeps the source alive at least as long as this repository.
    std::shared_ptr<RentalsRemoteDataSource> m_remote;
};

} // namespace kiru
