/*
 * Declares the state, event and bloc through which a refund request is submitted and its outcome
 * published.
 */
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"

namespace kiru {

class RequestPresaleRefundUseCase;

enum class PresaleRefundStatus { idle, submitting, submitted, failure };

// At most one text is set by the bloc: message with submitted, errorMessage with failure. Both are
// empty while idle or submitting.
struct PresaleRefundState {
    PresaleRefundStatus status = PresaleRefundStatus::idle;
    std::optional<QString> message; // the web service's confirmation
    std::optional<QString> errorMessage;
    bool operator==(const PresaleRefundState &) const = default;
};

struct PresaleRefundSubmitRequested {
    int orderId = 0;
    QString refundType;
    std::optional<QString> notes;
    bool operator==(const PresaleRefundSubmitRequested &) const = default;
};

// Asks for the refund of one paid presale order.
class PresaleRefundBloc : public Bloc<PresaleRefundSubmitRequested, PresaleRefundState> {
public:
    explicit PresaleRefundBloc(std::shared_ptr<RequestPresaleRefundUseCase> requestRefund);

protected:
    void handle(PresaleRefundSubmitRequested event) override;

private:
    // Takes its argument by value because the coroutine can outlive the handler that starts it.
    QCoro::Task<> submit(PresaleRefundSubmitRequested request);

    // Shared ownership, taken over from the constructor's argument.
    std::shared_ptr<RequestPresaleRefundUseCase> m_requestRefund;
};

} // namespace kiru
