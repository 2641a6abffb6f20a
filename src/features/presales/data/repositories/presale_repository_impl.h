/*
 * Declares the PresaleRepository that works through a remote data source, with the error handling
 * kept in the source file. It is built with the data source it shares, and its overrides give
 * PresaleResult where the data source gives bare values or throws.
 */
#pragma once

#include <memory>

#include "features/presales/domain/repositories/presale_repository.h"

namespace kiru {

// A forward declaration is enough, since a shared_ptr member can hold an incomplete type; users of
// this header don't pull in the data source's own header.
class PresaleRemoteDataSource;

class PresaleRepositoryImpl : public PresaleRepository {
public:
    explicit PresaleRepositoryImpl(std::shared_ptr<PresaleRemoteDataSource> remote);

    QCoro::Task<PresaleResult<PresaleEntity>> getPresaleDetail(int presaleId) override;
    QCoro::Task<PresaleResult<QList<PresaleOrderEntity>>> getPresaleOrdersForAuthor(int presaleId) override;
    QCoro::Task<PresaleResult<AuthorStatusEntity>> getAuthorStatus() override;
    QCoro::Task<PresaleResult<bool>> getTermsStatus(QString type) override;
    QCoro::Task<PresaleResult<QString>> acceptTerms(QString type) override;
    QCoro::Task<PresaleResult<int>> createPresale(CreatePresaleParams params) override;
    QCoro::Task<PresaleResult<QString>> submitApproval(int presaleId) override;
    QCoro::Task<PresaleResult<QString>> markPublicationStarted(int presaleId) override;
    QCoro::Task<PresaleResult<QString>> requestAdvancePayment(int presaleId, double amount,
                                                              std::optional<QString> notes) override;
    QCoro::Task<PresaleResult<QString>> requestFullPayment(int presaleId, double amount,
                                                           std::optional<QString> notes) override;
    QCoro::Task<PresaleResult<int>> placeOrder(PlaceOrderParams params) override;
    QCoro::Task<PresaleResult<PresalePaymentOutcome>> processPayment(int orderId) override;
    QCoro::Task<PresaleResult<QString>> requestRefund(int orderId, QString refundType,
                                                      std::optional<QString> notes) override;

private:
    // Shared ownership, set once in the constructor. It must not be null, as the methods call
    // through it without a check.
    std::shared_ptr<PresaleRemoteDataSource> m_remote;
};

} // namespace kiru
