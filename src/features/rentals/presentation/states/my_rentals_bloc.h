#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/either.h"
#include "core/network/failure.h"
#include "core/state/list_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

class GetMyRentalsUseCase;
class ToggleRentalStatusUseCase;
class ApproveRentalRequestUseCase;
class RejectRentalRequestUseCase;
class ReturnRentalUseCase;

enum class MyRentalsStatus { initial, loading, success, failure };

struct MyRentalsState {
    MyRentalsStatus status = MyRentalsStatus::initial;
    QList<MyRentalEntity> listings;
    QList<RentalTransactionEntity> incoming;
    QList<RentalTransactionEntity> renting;
    // Of the last failed load.
    std::optional<QString> errorMessage;
    // The outcome of the last owner action, shown once.
    std::optional<QString> actionMessage;
    // A reload that failed while the lists were shown.
    RefreshNotice refreshNotice;
    // Offers whose availability change is in flight, and transactions whose
    // approval, rejection or return is: each stays busy until its own answer.
    QSet<int> togglingRentalBookIds;
    QSet<int> actingTransactionIds;

    // Incoming requests still waiting for the owner.
    int pendingIncomingCount() const;
    bool isToggling(int rentalBookId) const { return togglingRentalBookIds.contains(rentalBookId); }
    bool isActing(int transactionId) const { return actingTransactionIds.contains(transactionId); }

    // A copy for the next step: the load's message never carries over.
    MyRentalsState next() const;

    bool operator==(const MyRentalsState &) const = default;
};

struct MyRentalsLoadRequested {
    bool operator==(const MyRentalsLoadRequested &) const = default;
};

struct MyRentalsRefreshRequested {
    bool quiet = false; // no loading view over the lists shown
    bool operator==(const MyRentalsRefreshRequested &) const = default;
};

struct MyRentalsToggleStatusRequested {
    int rentalBookId = 0;
    // The offer's status as its tile shows it.
    QString currentStatus;
    bool operator==(const MyRentalsToggleStatusRequested &) const = default;
};

struct MyRentalsApproveRequested {
    int transactionId = 0;
    bool operator==(const MyRentalsApproveRequested &) const = default;
};

struct MyRentalsRejectRequested {
    int transactionId = 0;
    // Trimmed; may be empty.
    QString reason;
    bool operator==(const MyRentalsRejectRequested &) const = default;
};

struct MyRentalsReturnRequested {
    int transactionId = 0;
    bool operator==(const MyRentalsReturnRequested &) const = default;
};

using MyRentalsEvent = std::variant<MyRentalsLoadRequested, MyRentalsRefreshRequested, MyRentalsToggleStatusRequested,
                                    MyRentalsApproveRequested, MyRentalsRejectRequested, MyRentalsReturnRequested>;

// The signed-in user's rental hub: their offers, the requests for them and
// their own requests, from one call. Every owner action that succeeds
// reloads the whole hub; one that fails reports its message and leaves the
// lists as they are. Loads settle as reloads of the hub: an older answer
// is dropped only once a newer one succeeded, and a failure while the lists
// are shown is a passing message.
class MyRentalsBloc : public ListHolder<MyRentalsEvent, MyRentalsState> {
public:
    MyRentalsBloc(std::shared_ptr<GetMyRentalsUseCase> getMyRentals, std::shared_ptr<ToggleRentalStatusUseCase> toggle,
                  std::shared_ptr<ApproveRentalRequestUseCase> approve,
                  std::shared_ptr<RejectRentalRequestUseCase> reject, std::shared_ptr<ReturnRentalUseCase> giveBack);

    // The status an availability switch asks for: on ("available") when the
    // offer is not available now, off ("unavailable") when it is.
    static QString toggledStatus(const QString &currentStatus);

protected:
    void handle(MyRentalsEvent event) override;

private:
    void reload(bool quiet);
    QCoro::Task<> toggle(MyRentalsToggleStatusRequested request);
    QCoro::Task<> runTransactionAction(int transactionId, std::function<QCoro::Task<Result<QString>>()> action);

    std::shared_ptr<GetMyRentalsUseCase> m_getMyRentals;
    std::shared_ptr<ToggleRentalStatusUseCase> m_toggle;
    std::shared_ptr<ApproveRentalRequestUseCase> m_approve;
    std::shared_ptr<RejectRentalRequestUseCase> m_reject;
    std::shared_ptr<ReturnRentalUseCase> m_return;
};

} // namespace kiru
