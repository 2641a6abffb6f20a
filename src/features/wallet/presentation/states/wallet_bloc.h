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
    // A reload that failed while the wallet was shown.
    RefreshNotice refreshNotice;

    // A new status; the summary and transactions stay unless given, the
    // message is the one given (so none clears it).
    WalletState copyWith(WalletStatus next, std::optional<WalletSummary> newSummary = std::nullopt,
                         std::optional<QList<WalletTransaction>> newTransactions = std::nullopt,
                         std::optional<QString> message = std::nullopt) const;

    bool operator==(const WalletState &) const = default;
};

struct WalletLoadRequested {
    bool quiet = false; // no loading view over the wallet shown
    bool operator==(const WalletLoadRequested &) const = default;
};

using WalletEvent = std::variant<WalletLoadRequested>;

// The wallet page's data: the summary, then the last transactions. A wallet
// whose transactions fail still shows its balance. Loads settle as reloads
// of one wallet: an older answer is dropped only once a newer one
// succeeded, and a failure while the wallet is shown keeps it (its
// transactions too) and reports its message.
class WalletBloc : public Bloc<WalletEvent, WalletState> {
public:
    explicit WalletBloc(std::shared_ptr<WalletRepository> repository);

protected:
    void handle(WalletEvent event) override;

private:
    QCoro::Task<> load(bool quiet);

    std::shared_ptr<WalletRepository> m_repository;
    LatestRequest m_loads;
};

} // namespace kiru
