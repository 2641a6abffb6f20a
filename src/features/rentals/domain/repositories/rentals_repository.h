/*
 * Sets the contract between the rental features and whatever supplies their data. Operations are
 * asynchronous and report failure inside the awaited Result, so callers inspect that instead of
 * catching exceptions.
 */
#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/either.h"
#include "core/network/failure.h"
#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

// The rentals as the state holders see them: every operation gives a
// Failure or its value, and never throws.
class RentalsRepository {
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~RentalsRepository() = default;

    virtual QCoro::Task<Result<QList<RentalListItemEntity>>> getRentals() = 0;
    virtual QCoro::Task<Result<RentalDetailEntity>> getRentalDetail(int rentalBookId) = 0;
    virtual QCoro::Task<Result<QString>> requestRental(RentalRequestParams params) = 0;
    virtual QCoro::Task<Result<MyRentalsHub>> getMyRentalsHub() = 0;
    // Unit stands for success without a value.
    virtual QCoro::Task<Result<Unit>> toggleRentalStatus(int rentalBookId, QString status) = 0;
    // One operation covers both cases: params.isCreate() tells a new offer from a change to an
    // existing one.
    virtual QCoro::Task<Result<int>> createOrUpdateRental(RentalFormParams params) = 0;
    virtual QCoro::Task<Result<QString>> approveRequest(int transactionId) = 0;
    virtual QCoro::Task<Result<QString>> rejectRequest(int transactionId, QString reason) = 0;
    virtual QCoro::Task<Result<QString>> returnRental(int transactionId) = 0;
};

} // namespace kiru
