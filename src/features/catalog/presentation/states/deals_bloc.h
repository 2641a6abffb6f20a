#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/catalog/domain/entities/catalog_entities.h"

namespace kiru {

class GetDealsUseCase;
class UpdateDealStatusUseCase;

enum class DealsStatus { Initial, Loading, Success, Failure, Updating };

struct DealsState {
    DealsStatus status = DealsStatus::Initial;
    QList<DealEntity> items; // of the last successful load
    std::optional<QString> errorMessage;
    std::optional<QString> updateErrorMessage;
    // A reload that failed while the cards were shown.
    RefreshNotice refreshNotice;

    // A new status; the items stay unless given, both messages are the ones
    // given (so none clears them).
    DealsState copyWith(DealsStatus next, std::optional<QList<DealEntity>> newItems = std::nullopt,
                        std::optional<QString> error = std::nullopt,
                        std::optional<QString> updateError = std::nullopt) const;

    bool operator==(const DealsState &) const = default;
};

struct DealsLoadRequested {
    bool operator==(const DealsLoadRequested &) const = default;
};
struct DealsRefreshRequested {
    bool quiet = false; // no loading view over the cards shown
    bool operator==(const DealsRefreshRequested &) const = default;
};
struct DealStatusUpdateRequested {
    int dealId = 0;
    QString status;
    bool operator==(const DealStatusUpdateRequested &) const = default;
};

using DealsEvent = std::variant<DealsLoadRequested, DealsRefreshRequested, DealStatusUpdateRequested>;

// The deals of the signed-in user. A status change that the web service
// accepts reads the whole list again; a refused one keeps the list and
// reports its message. Loads settle as reloads of one list: an older
// answer is dropped only once a newer one succeeded, and a failed reload
// while the cards are shown keeps them and reports its message.
class DealsBloc : public Bloc<DealsEvent, DealsState> {
public:
    DealsBloc(std::shared_ptr<GetDealsUseCase> getDeals, std::shared_ptr<UpdateDealStatusUseCase> updateStatus);

protected:
    void handle(DealsEvent event) override;

private:
    QCoro::Task<> load();
    QCoro::Task<> update(int dealId, QString status);
    QCoro::Task<> reload();

    std::shared_ptr<GetDealsUseCase> m_getDeals;
    std::shared_ptr<UpdateDealStatusUseCase> m_updateStatus;
    LatestRequest m_loads;
};

} // namespace kiru
