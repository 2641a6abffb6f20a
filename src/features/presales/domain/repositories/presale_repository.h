/*
 * Defines the contract between the presale use cases and whatever carries out the operations.
 * Calls give a task whose result holds either a PresaleFailure or the value, so callers look at
 * the result's side instead of catching exceptions. Texts and parameter structs are passed by
 * value, which lets an implementation keep them in a coroutine that outlives the call.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/presales/domain/entities/presale_entities.h"

namespace kiru {

// The presale operations as the state holders see them: a Failure (a coded
// refusal keeps its code, see PresaleActionFailure) or the value; never
// throws.
class PresaleRepository {
public:
    virtual ~PresaleRepository() = default;

    virtual QCoro::Task<PresaleResult<PresaleEntity>> getPresaleDetail(int presaleId) = 0;
    virtual QCoro::Task<PresaleResult<QList<PresaleOrderEntity>>> getPresaleOrdersForAuthor(int presaleId) = 0;
    virtual QCoro::Task<PresaleResult<AuthorStatusEntity>> getAuthorStatus() = 0;
    // A value of false means the terms are not accepted; a check that could not be made is a
    // failure, so the two must be told apart.
    virtual QCoro::Task<PresaleResult<bool>> getTermsStatus(QString type) = 0;
    virtual QCoro::Task<PresaleResult<QString>> acceptTerms(QString type) = 0;
    virtual QCoro::Task<PresaleResult<int>> createPresale(CreatePresaleParams params) = 0;
    virtual QCoro::Task<PresaleResult<QString>> submitApproval(int presaleId) = 0;
    virtual QCoro::Task<PresaleResult<QString>> markPublicationStarted(int presaleId) = 0;
    // The contract sets no limit on the amount; PresaleEntity::maxAdvanceAmount and
    // maxFullPaymentAmount give the figures for the two requests.
    virtual QCoro::Task<PresaleResult<QString>> requestAdvancePayment(int presaleId, double amount,
                                                                      std::optional<QString> notes) = 0;
    virtual QCoro::Task<PresaleResult<QString>> requestFullPayment(int presaleId, double amount,
                                                                   std::optional<QString> notes) = 0;
    virtual QCoro::Task<PresaleResult<int>> placeOrder(PlaceOrderParams params) = 0;
    // Has two levels to check: the result may be a failure, and a value may still carry `success`
    // false.
    virtual QCoro::Task<PresaleResult<PresalePaymentOutcome>> processPayment(int orderId) = 0;
    virtual QCoro::Task<PresaleResult<QString>> requestRefund(int orderId, QString refundType,
                                                              std::optional<QString> notes) = 0;
};

} // namespace kiru
