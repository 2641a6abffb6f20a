#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/exchange/domain/repositories/exchange_repository.h"

namespace kiru {

// Every swap listing.
class GetExchangesUseCase : public UseCase<ExchangeRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<ExchangeListItemEntity>>> call() { return m_repository->getExchanges(); }
};

// One swap with its wanted books.
class GetExchangeDetailUseCase : public UseCase<ExchangeRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<ExchangeDetailEntity>> call(int id) { return m_repository->getExchangeDetail(id); }
};

// The signed-in user's own swap listings.
class GetMyExchangesUseCase : public UseCase<ExchangeRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<ExchangeListItemEntity>>> call() { return m_repository->getMyExchanges(); }
};

// Publishes a new swap listing.
class CreateExchangeUseCase : public UseCase<ExchangeRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<CreateExchangeResult>> call(CreateExchangeParams params)
    {
        return m_repository->createExchange(std::move(params));
    }
};

// Withdraws one of the user's swap listings; gives the confirmation text.
class CancelExchangeUseCase : public UseCase<ExchangeRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(int id) { return m_repository->cancelExchange(id); }
};

// Offers a book for someone's swap listing; gives the confirmation text.
class MakeExchangeOfferUseCase : public UseCase<ExchangeRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(MakeExchangeOfferParams params)
    {
        return m_repository->makeOffer(std::move(params));
    }
};

} // namespace kiru
