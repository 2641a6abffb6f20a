#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/utils/key_values.h"
#include "features/presales/domain/entities/presale_entities.h"

namespace kiru {

class ApiClient;

// The presale endpoint, one operation per `action`. Every operation but
// processPayment checks the reply's envelope: a refusal with a `code` throws
// PresaleActionException, any other refusal AppException with the reply's
// `message`, else its `error`, else the operation's own text. RequestError
// comes from the client.
class PresaleRemoteDataSource {
public:
    virtual ~PresaleRemoteDataSource() = default;

    virtual QCoro::Task<PresaleEntity> getPresaleDetail(int presaleId) = 0;
    virtual QCoro::Task<QList<PresaleOrderEntity>> getPresaleOrdersForAuthor(int presaleId) = 0;
    virtual QCoro::Task<AuthorStatusEntity> getAuthorStatus() = 0;
    // Whether the terms of that type ("buyer", "author") are accepted.
    virtual QCoro::Task<bool> getTermsStatus(QString type) = 0;
    // The confirmations are the service's texts.
    virtual QCoro::Task<QString> acceptTerms(QString type) = 0;
    // The new presale's id.
    virtual QCoro::Task<int> createPresale(CreatePresaleParams params) = 0;
    virtual QCoro::Task<QString> submitApproval(int presaleId) = 0;
    virtual QCoro::Task<QString> markPublicationStarted(int presaleId) = 0;
    virtual QCoro::Task<QString> requestAdvancePayment(int presaleId, double amount, std::optional<QString> notes) = 0;
    virtual QCoro::Task<QString> requestFullPayment(int presaleId, double amount, std::optional<QString> notes) = 0;
    // The new order's id.
    virtual QCoro::Task<int> placeOrder(PlaceOrderParams params) = 0;
    // A refused payment is an outcome; only transport and reading errors throw.
    virtual QCoro::Task<PresalePaymentOutcome> processPayment(int orderId) = 0;
    virtual QCoro::Task<QString> requestRefund(int orderId, QString refundType, std::optional<QString> notes) = 0;
};

class PresaleRemoteDataSourceImpl : public PresaleRemoteDataSource {
public:
    explicit PresaleRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<PresaleEntity> getPresaleDetail(int presaleId) override;
    QCoro::Task<QList<PresaleOrderEntity>> getPresaleOrdersForAuthor(int presaleId) override;
    QCoro::Task<AuthorStatusEntity> getAuthorStatus() override;
    QCoro::Task<bool> getTermsStatus(QString type) override;
    QCoro::Task<QString> acceptTerms(QString type) override;
    QCoro::Task<int> createPresale(CreatePresaleParams params) override;
    QCoro::Task<QString> submitApproval(int presaleId) override;
    QCoro::Task<QString> markPublicationStarted(int presaleId) override;
    QCoro::Task<QString> requestAdvancePayment(int presaleId, double amount, std::optional<QString> notes) override;
    QCoro::Task<QString> requestFullPayment(int presaleId, double amount, std::optional<QString> notes) override;
    QCoro::Task<int> placeOrder(PlaceOrderParams params) override;
    QCoro::Task<PresalePaymentOutcome> processPayment(int orderId) override;
    QCoro::Task<QString> requestRefund(int orderId, QString refundType, std::optional<QString> notes) override;

private:
    // Posts the body with the action in the query; the checked reply's
    // confirmation text, or `successText` when it has none.
    QCoro::Task<QString> confirm(QString action, KeyValues body, QString fallback, QString successText);
    QCoro::Task<QString> requestPayout(QString action, int presaleId, double amount, std::optional<QString> notes,
                                       QString fallback, QString successText);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
