#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/presales/domain/entities/presale_entities.h"

namespace kiru {

class GetPresaleDetailUseCase;
class GetPresaleOrdersForAuthorUseCase;
class MarkPublicationStartedUseCase;
class RequestAdvancePaymentUseCase;
class RequestFullPaymentUseCase;
class SubmitApprovalUseCase;

enum class PresaleManageStatus { initial, loading, success, failure };

struct PresaleManageState {
    PresaleManageStatus status = PresaleManageStatus::initial;
    std::optional<PresaleEntity> presale;
    QList<PresaleOrderEntity> orders;
    bool actionInFlight = false;
    std::optional<QString> errorMessage;
    std::optional<QString> actionMessage;
    std::optional<QString> actionError;
    // Why the orders could not be read while the campaign could (none when
    // they were read).
    std::optional<QString> ordersError;

    bool operator==(const PresaleManageState &) const = default;
};

struct PresaleManageLoadRequested {
    int presaleId = 0;
};
struct PresaleManageSubmitApprovalRequested {
    int presaleId = 0;
};
struct PresaleManageMarkPublicationStartedRequested {
    int presaleId = 0;
};
struct PresaleManageRequestAdvancePaymentRequested {
    int presaleId = 0;
    double amount = 0.0;
    std::optional<QString> notes;
};
struct PresaleManageRequestFullPaymentRequested {
    int presaleId = 0;
    double amount = 0.0;
    std::optional<QString> notes;
};

using PresaleManageEvent =
    std::variant<PresaleManageLoadRequested, PresaleManageSubmitApprovalRequested,
                 PresaleManageMarkPublicationStartedRequested, PresaleManageRequestAdvancePaymentRequested,
                 PresaleManageRequestFullPaymentRequested>;

// One of the author's campaigns with its buyer orders, and the author's next
// steps: submitting for approval, marking publication started and the two
// payout requests. A successful step reloads the campaign.
class PresaleManageBloc : public Bloc<PresaleManageEvent, PresaleManageState> {
public:
    PresaleManageBloc(std::shared_ptr<GetPresaleDetailUseCase> detail,
                      std::shared_ptr<GetPresaleOrdersForAuthorUseCase> orders,
                      std::shared_ptr<SubmitApprovalUseCase> submitApproval,
                      std::shared_ptr<MarkPublicationStartedUseCase> markStarted,
                      std::shared_ptr<RequestAdvancePaymentUseCase> advance,
                      std::shared_ptr<RequestFullPaymentUseCase> full);

protected:
    void handle(PresaleManageEvent event) override;

private:
    QCoro::Task<> load(int presaleId);
    // Runs one author step: busy, then its message and a reload, or its
    // error with the data kept.
    QCoro::Task<> act(int presaleId, QCoro::Task<PresaleResult<QString>> step);

    // The state with the three messages cleared.
    PresaleManageState quiet() const;

    std::shared_ptr<GetPresaleDetailUseCase> m_detail;
    std::shared_ptr<GetPresaleOrdersForAuthorUseCase> m_orders;
    std::shared_ptr<SubmitApprovalUseCase> m_submitApproval;
    std::shared_ptr<MarkPublicationStartedUseCase> m_markStarted;
    std::shared_ptr<RequestAdvancePaymentUseCase> m_advance;
    std::shared_ptr<RequestFullPaymentUseCase> m_full;
};

} // namespace kiru
