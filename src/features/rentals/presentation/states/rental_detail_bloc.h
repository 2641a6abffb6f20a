#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

class GetRentalDetailUseCase;
class RequestRentalUseCase;

enum class RentalDetailStatus { initial, loading, requesting, success, failure };

// What a copy of the detail state changes besides its status.
struct RentalDetailChanges {
    std::optional<RentalDetailEntity> rental{};
    std::optional<QString> errorMessage{};
    std::optional<QString> requestMessage{};
    bool clearRequestMessage = false;
};

struct RentalDetailState {
    RentalDetailStatus status = RentalDetailStatus::initial;
    std::optional<RentalDetailEntity> rental;
    std::optional<QString> errorMessage;
    // The service's answer to the last request that went through.
    std::optional<QString> requestMessage;
    // A reload that failed while the offer was shown.
    RefreshNotice refreshNotice;

    // A new status; the rental and the request message stay unless given
    // (or cleared), the error message is the one given.
    RentalDetailState copyWith(RentalDetailStatus next, RentalDetailChanges changes = {}) const;

    bool operator==(const RentalDetailState &) const = default;
};

struct RentalDetailLoadRequested {
    int id = 0;
    bool operator==(const RentalDetailLoadRequested &) const = default;
};

struct RentalDetailRefreshRequested {
    int id = 0;
    bool operator==(const RentalDetailRefreshRequested &) const = default;
};

struct RentalDetailRequestSubmitted {
    RentalRequestParams params;
    bool operator==(const RentalDetailRequestSubmitted &) const = default;
};

using RentalDetailEvent =
    std::variant<RentalDetailLoadRequested, RentalDetailRefreshRequested, RentalDetailRequestSubmitted>;

// The end of one rental request, for whoever waits on it: set once, by the
// answer or by the holder closing first.
class RentalRequestWait : public QObject {
    Q_OBJECT
public:
    bool isSettled() const { return m_settled; }
    const std::optional<QString> &outcome() const { return m_outcome; }
    // The first outcome counts; later ones are ignored.
    void settle(std::optional<QString> outcome);

Q_SIGNALS:
    void settled();

private:
    bool m_settled = false;
    std::optional<QString> m_outcome;
};

// One rental offer and the requests sent for it. The detail page owns it;
// the deposit page above it sends its request through it. An id of 0 or
// below loads nothing. The newest load wins.
class RentalDetailBloc : public Bloc<RentalDetailEvent, RentalDetailState> {
public:
    RentalDetailBloc(std::shared_ptr<GetRentalDetailUseCase> getDetail,
                     std::shared_ptr<RequestRentalUseCase> requestRental);

    // Sends a request as RentalDetailRequestSubmitted does, and completes
    // with the outcome of this request alone: nothing when it went through,
    // else the failure's text. When the holder closes before the answer, the
    // wait ends at once with kClosedRequestText.
    QCoro::Task<std::optional<QString>> submitRequest(RentalRequestParams params);

    void close() override;

    static constexpr const char *kClosedRequestText = "Something went wrong";

protected:
    void handle(RentalDetailEvent event) override;

private:
    QCoro::Task<> load(int id);
    QCoro::Task<> send(RentalRequestParams params, std::shared_ptr<RentalRequestWait> wait);

    std::shared_ptr<GetRentalDetailUseCase> m_getDetail;
    std::shared_ptr<RequestRentalUseCase> m_requestRental;
    LatestRequest m_loads;
    QList<std::shared_ptr<RentalRequestWait>> m_waits;
};

} // namespace kiru
