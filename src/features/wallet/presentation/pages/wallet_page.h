#pragma once

#include <QList>
#include <QPointer>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/wallet/presentation/states/wallet_bloc.h"

class QLabel;
class QPushButton;

namespace kiru {

class StatusBody;
class WalletTile;

// The signed-in user's wallet: the balance, the accounts to pay deposits
// to, the recent deposits and the last transactions. "Deposit" opens the
// deposit page; shown again after a deposit (or any other change sent from
// a page it opened), the wallet loads again quietly. Owns a WalletBloc for
// as long as it is open; F5 loads the wallet again.
class WalletPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    explicit WalletPage(QWidget *parent = nullptr);
    ~WalletPage() override;

    WalletBloc &bloc() const { return *m_bloc; }
    StatusBody *status() const { return m_status; }
    // The rows of the loaded wallet (empty while none is shown).
    QList<WalletTile *> paymentTiles() const;
    QList<WalletTile *> depositTiles() const;
    QList<WalletTile *> transactionTiles() const;

    void openDeposit();
    void refreshQuietly() override;

private:
    void render();
    QWidget *buildContent(const WalletState &state);
    void reload();

    std::shared_ptr<WalletBloc> m_bloc;
    StatusBody *m_status = nullptr;
    QList<QPointer<WalletTile>> m_paymentTiles;
    QList<QPointer<WalletTile>> m_depositTiles;
    QList<QPointer<WalletTile>> m_transactionTiles;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
