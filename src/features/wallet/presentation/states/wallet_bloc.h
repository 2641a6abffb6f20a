#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/wallet/domain/entities/wallet_entities.h"

namespace kiru {

class WalletRepository;

enum class WalletStatus { Initial, Loading, Success, Failure };

struct WalletState {
    WalletStatus status = WalletStatus::Initial;
    std::optional<WalletSummary> summary; // the last loaded one
    QList<WalletTransaction> transactions;
    // Of the last failure: the summary's (status Failure), or the
    // transactions' beside a loaded summary (status Success).
    std::optional<QString> errorMessage;

    // A new status; the summary and transactions stay unless given, the
    // message is the one given (so none clears it).
    WalletState copyWith(WalletStatus next, std::optional<WalletSummary> newSummary = std::nullopt,
                         std::optional<QList<WalletTransaction>> newTransactions = std::nullopt,
                         std::optional<QString> message = std::nullopt) const;

    bool operator==(const WalletState &) const = default;
};

struct WalletLoadRequested {
    bool operator==(const WalletLoadRequested &) const = default;
};

using WalletEvent = std::variant<WalletLoadRequested>;

// The wallet page's data: the summary, then the last transactions. A wallet
// whose transactions fail still shows its balance. The newest load wins: an
// answer to a load that a later one replaced is dropped.
class WalletBloc : public Bloc<WalletEvent, WalletState> {
public:
    explicit WalletBloc(std::shared_ptr<WalletRepository> repository);

protected:
    void handle(WalletEvent event) override;

private:
    QCoro::Task<> load();

    std::shared_ptr<WalletRepository> m_repository;
    LatestRequest m_loads;
};

} // namespace kiru
