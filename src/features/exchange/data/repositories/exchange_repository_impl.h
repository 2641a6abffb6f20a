/*
 * Declares the exchange repository that stands between the domain interface and the remote data
 * source, giving each operation's outcome as a Result. It keeps no swaps of its own, so each call
 * goes to the data source again.
 */
#pragma once

#include <memory>

#include "features/exchange/domain/repositories/exchange_repository.h"

namespace kiru {

class ExchangeRemoteDataSource;

class ExchangeRepositoryImpl : public ExchangeRepository {
public:
    explicit ExchangeRepositoryImpl(std::shared_ptr<ExchangeRemoteDataSource> remote);

    QCoro::Task<Result<QList<ExchangeListItemEntity>>> getExchanges() override;
    QCoro::Task<Result<ExchangeDetailEntity>> getExchangeDetail(int id) override;
    QCoro::Task<Result<QList<ExchangeListItemEntity>>> getMyExchanges() override;
    QCoro::Task<Result<CreateExchangeResult>> createExchange(CreateExchangeParams params) override;
    QCoro::Task<Result<QString>> cancelExchange(int id) override;
    QCoro::Task<Result<QString>> makeOffer(MakeExchangeOfferParams params) override;

private:
    // Shared ownership keeps the data source alive as long as this repository; the methods use it
    // without a null check, so it must be set.
    std::shared_ptr<ExchangeRemoteDataSource> m_remote;
};

} // namespace kiru
