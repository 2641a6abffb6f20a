/*
 * These use cases are thin steps between the presentation layer and the rentals data. Each call()
 * goes straight to one method of the repository held by the UseCase base and returns that method's
 * task unchanged. Nothing is awaited, checked or cached here, so a refusal or failure reaches the
 * caller as the repository put it in the Result.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/rentals/domain/repositories/rentals_repository.h"

namespace kiru {

// Every offer of the public list.
class GetRentalsUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QList<RentalListItemEntity>>> call() { return m_repository->getRentals(); }
};

class GetRentalDetailUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<RentalDetailEntity>> call(int rentalBookId)
    {
        return m_repository->getRentalDetail(rentalBookId);
    }
};

// Sends a renter's request with the deposit's payment proof.
class RequestRentalUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QString>> call(RentalRequestParams params)
    {
        // call() is a plain function, not a coroutine: `params` lives only until the task is
        // returned, so its contents are moved on rather than kept here.
        return m_repository->requestRental(std::move(params));
    }
};

class GetMyRentalsUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<MyRentalsHub>> call() { return m_repository->getMyRentalsHub(); }
};

class ToggleRentalStatusUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<Unit>> call(int rentalBookId, QString status)
    {
        // The status is passed on as given; no set of allowed values is enforced at this level.
        return m_repository->toggleRentalStatus(rentalBookId, std::move(status));
    }
};

class CreateOrUpdateRentalUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<int>> call(RentalFormParams params)
    {
        return m_repository->createOrUpdateRental(std::move(params));
    }
};

class ApproveRentalRequestUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QString>> call(int transactionId) { return m_repository->approveRequest(transactionId); }
};

class RejectRentalRequestUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QString>> call(int transactionId, QString reason)
    {
        // The reason is not checked for being empty before it goes on.
        return m_repository->rejectRequest(transactionId, std::move(reason));
    }
};

class ReturnRentalUseCase : public UseCase<RentalsRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QString>> call(int transactionId) { return m_repository->returnRental(transactionId); }
};

} // namespace kiru
