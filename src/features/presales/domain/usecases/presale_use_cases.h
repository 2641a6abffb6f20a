/*
 * Wraps the presale operations in one small class each, so that a state holder can depend on just
 * the operations it uses. The constructor and the `m_repository` pointer come from the UseCase
 * base; `call` passes its arguments on and returns the repository's task untouched. Failures
 * therefore reach the caller exactly as the repository made them, and no class here adds state or
 * checks of its own.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/presales/domain/repositories/presale_repository.h"

namespace kiru {

// The presale lists (all campaigns, the author's, the buyer's orders) are
// read by the catalogue's list page; these three stand for them in the
// container and offer nothing.
class GetPresalesUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
};

class GetMyPresaleOrdersUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
};

// Empty like the two above, yet a separate type, because the container's registrations are told
// apart by type.
class GetMyPresalesUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
};

// Used for both the buyer's detail page state and the author's manage state, which each receive it
// from the container.
class GetPresaleDetailUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<PresaleResult<PresaleEntity>> call(int presaleId) { return m_repository->getPresaleDetail(presaleId); }
};

class GetPresaleOrdersForAuthorUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<PresaleResult<QList<PresaleOrderEntity>>> call(int presaleId)
    {
        return m_repository->getPresaleOrdersForAuthor(presaleId);
    }
};

class GetAuthorStatusUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<PresaleResult<AuthorStatusEntity>> call() { return m_repository->getAuthorStatus(); }
};

// The terms types are "buyer" and "author".
class GetTermsStatusUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    // The text is moved along, not copied; its value is not checked here, so a wrong type goes on
    // to the repository.
    QCoro::Task<PresaleResult<bool>> call(QString type) { return m_repository->getTermsStatus(std::move(type)); }
};

class AcceptTermsUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<PresaleResult<QString>> call(QString type) { return m_repository->acceptTerms(std::move(type)); }
};

class CreatePresaleUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    // Gives the new presale's id. The fields are not validated on the way, so the form must have
    // done that before the call.
    QCoro::Task<PresaleResult<int>> call(CreatePresaleParams params)
    {
        return m_repository->createPresale(std::move(params));
    }
};

class SubmitApprovalUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<PresaleResult<QString>> call(int presaleId) { return m_repository->submitApproval(presaleId); }
};

class MarkPublicationStartedUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<PresaleResult<QString>> call(int presaleId) { return m_repository->markPublicationStarted(presaleId); }
};

class RequestAdvancePaymentUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    // The amount goes through unchecked; the caller compares it with
    // PresaleEntity::maxAdvanceAmount beforehand if it wants the limit kept.
    QCoro::Task<PresaleResult<QString>> call(int presaleId, double amount, std::optional<QString> notes)
    {
        return m_repository->requestAdvancePayment(presaleId, amount, std::move(notes));
    }
};

class RequestFullPaymentUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    // The counterpart limit is PresaleEntity::maxFullPaymentAmount, which already takes the
    // advance off.
    QCoro::Task<PresaleResult<QString>> call(int presaleId, double amount, std::optional<QString> notes)
    {
        return m_repository->requestFullPayment(presaleId, amount, std::move(notes));
    }
};

class PlaceOrderUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    // The value is the new order's id, the number that ProcessPresalePaymentUseCase takes to pay
    // for it.
    QCoro::Task<PresaleResult<int>> call(PlaceOrderParams params)
    {
        return m_repository->placeOrder(std::move(params));
    }
};

class ProcessPresalePaymentUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    // A short wallet balance is not a failure here: it comes as a value with `insufficientBalance`
    // set.
    QCoro::Task<PresaleResult<PresalePaymentOutcome>> call(int orderId)
    {
        return m_repository->processPayment(orderId);
    }
};

class RequestPresaleRefundUseCase : public UseCase<PresaleRepository> {
public:
    using UseCase::UseCase;
    // Takes an order's id, not a presale's; both are plain ints, so the compiler won't notice a
    // mix-up.
    QCoro::Task<PresaleResult<QString>> call(int orderId, QString refundType, std::optional<QString> notes)
    {
        return m_repository->requestRefund(orderId, std::move(refundType), std::move(notes));
    }
};

} // namespace kiru
