/*
 * Passes each rental operation to the remote data source and wraps the task it returns with
 * resultOf, which turns a value-or-throw task into one that yields a Result. The methods hold no
 * logic or state of their own; they are not coroutines and hand back the wrapped task directly.
 */
#include "features/rentals/data/repositories/rentals_repository_impl.h"

#include "core/network/result_of.h"
#include "features/rentals/data/datasources/rentals_remote_data_source.h"

namespace kiru {

// The source must not be null, because the methods dereference it without a test.
RentalsRepositoryImpl::RentalsRepositoryImpl(std::shared_ptr<RentalsRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<RentalListItemEntity>>> RentalsRepositoryImpl::getRentals()
{
    return resultOf(m_remote->getRentals());
}

QCoro::Task<Result<RentalDetailEntity>> RentalsRepositoryImpl::getRentalDetail(int rentalBookId)
{
    return resultOf(m_remote->getRentalDetail(rentalBookId));
}

QCoro::Task<Result<QString>> RentalsRepositoryImpl::requestRental(RentalRequestParams params)
{
    // The params are moved into the source's by-value parameter, so the pending task does not
    // depend on this method's locals, which are gone once it returns.
    return resultOf(m_remote->requestRental(std::move(params)));
}

QCoro::Task<Result<MyRentalsHub>> RentalsRepositoryImpl::getMyRentalsHub()
{
    return resultOf(m_remote->getMyRentalsHub());
}

QCoro::Task<Result<Unit>> RentalsRepositoryImpl::toggleRentalStatus(int rentalBookId, QString status)
{
    // The source's task carries no value, so success is reported as Unit.
    return resultOf(m_remote->toggleRentalStatus(rentalBookId, std::move(status)));
}

QCoro::Task<Result<int>> RentalsRepositoryImpl::createOrUpdateRental(RentalFormParams params)
{
    return resultOf(m_remote->createOrUpdateRental(std::move(params)));
}

QCoro::Task<Result<QString>> RentalsRepositoryImpl::approveRequest(int transactionId)
{
    return resultOf(m_remote->approveRequest(transactionId));
}

QCoro::Task<Result<QString>> RentalsRepositoryImpl::rejectRequest(int transactionId, QString reason)
{
    return resultOf(m_remote->rejectRequest(transactionId, std::move(reason)));
}

QCoro::Task<Result<QString>> RentalsRepositoryImpl::returnRental(int transactionId)
{
    return resultOf(m_remote->returnRental(transactionId));
}

} // namespace kiru
