#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/exchange/domain/entities/exchange_entities.h"

namespace kiru {

// Book swaps as the state holders see them: every operation gives a Failure
// or its value, and never throws.
class ExchangeRepository {
public:
    virtual ~ExchangeRepository() = default;

    virtual QCoro::Task<Result<QList<ExchangeListItemEntity>>> getExchanges() = 0;
    virtual QCoro::Task<Result<ExchangeDetailEntity>> getExchangeDetail(int id) = 0;
    virtual QCoro::Task<Result<QList<ExchangeListItemEntity>>> getMyExchanges() = 0;
    virtual QCoro::Task<Result<CreateExchangeResult>> createExchange(CreateExchangeParams params) = 0;
    // The confirmation text.
    virtual QCoro::Task<Result<QString>> cancelExchange(int id) = 0;
    // The confirmation text.
    virtual QCoro::Task<Result<QString>> makeOffer(MakeExchangeOfferParams params) = 0;
};

} // namespace kiru
