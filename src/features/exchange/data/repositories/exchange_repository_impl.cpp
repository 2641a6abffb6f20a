/*
 * Forwards each swap operation to the data source and passes the task through resultOf, so callers
 * receive a Result in place of the bare value. None of these methods is a coroutine itself: they
 * hand on the wrapped task without awaiting it.
 */
#include "features/exchange/data/repositories/exchange_repository_impl.h"

#include "core/network/result_of.h"
#include "features/exchange/data/datasources/exchange_remote_data_source.h"

namespace kiru {

ExchangeRepositoryImpl::ExchangeRepositoryImpl(std::shared_ptr<ExchangeRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<ExchangeListItemEntity>>> ExchangeRepositoryImpl::getExchanges()
{
    return resultOf(m_remote->getExchanges());
}

QCoro::Task<Result<ExchangeDetailEntity>> ExchangeRepositoryImpl::getExchangeDetail(int id)
{
    return resultOf(m_remote->getExchangeDetail(id));
}

QCoro::Task<Result<QList<ExchangeListItemEntity>>> ExchangeRepositoryImpl::getMyExchanges()
{
    return resultOf(m_remote->getMyExchanges());
}

QCoro::Task<Result<CreateExchangeResult>> ExchangeRepositoryImpl::createExchange(CreateExchangeParams params)
{
    // The params are moved all the way down, so large photo bytes held in them are not copied on
    // the way.
    return resultOf(m_remote->createExchange(std::move(params)));
}

QCoro::Task<Result<QString>> ExchangeRepositoryImpl::cancelExchange(int id)
{
    return resultOf(m_remote->cancelExchange(id));
}

QCoro::Task<Result<QString>> ExchangeRepositoryImpl::makeOffer(MakeExchangeOfferParams params)
{
    return resultOf(m_remote->makeOffer(std::move(params)));
}

} // namespace kiru
