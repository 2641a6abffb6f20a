#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

class ApiClient;

// The rentals endpoint. Every operation returns its value or throws:
// AppException with the reply's `message`, else its `error`, else the
// operation's own text; RequestError from the client.
class RentalsRemoteDataSource {
public:
    virtual ~RentalsRemoteDataSource() = default;

    virtual QCoro::Task<QList<RentalListItemEntity>> getRentals() = 0;
    virtual QCoro::Task<RentalDetailEntity> getRentalDetail(int rentalBookId) = 0;
    // The service's confirmation text.
    virtual QCoro::Task<QString> requestRental(RentalRequestParams params) = 0;
    virtual QCoro::Task<MyRentalsHub> getMyRentalsHub() = 0;
    virtual QCoro::Task<> toggleRentalStatus(int rentalBookId, QString status) = 0;
    // The offer's id.
    virtual QCoro::Task<int> createOrUpdateRental(RentalFormParams params) = 0;
    virtual QCoro::Task<QString> approveRequest(int transactionId) = 0;
    // A blank reason is left out.
    virtual QCoro::Task<QString> rejectRequest(int transactionId, QString reason) = 0;
    virtual QCoro::Task<QString> returnRental(int transactionId) = 0;
};

class RentalsRemoteDataSourceImpl : public RentalsRemoteDataSource {
public:
    explicit RentalsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<RentalListItemEntity>> getRentals() override;
    QCoro::Task<RentalDetailEntity> getRentalDetail(int rentalBookId) override;
    QCoro::Task<QString> requestRental(RentalRequestParams params) override;
    QCoro::Task<MyRentalsHub> getMyRentalsHub() override;
    QCoro::Task<> toggleRentalStatus(int rentalBookId, QString status) override;
    QCoro::Task<int> createOrUpdateRental(RentalFormParams params) override;
    QCoro::Task<QString> approveRequest(int transactionId) override;
    QCoro::Task<QString> rejectRequest(int transactionId, QString reason) override;
    QCoro::Task<QString> returnRental(int transactionId) override;

private:
    QCoro::Task<QString> postTransactionAction(QString action, int transactionId, QString reason);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
