#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/rentals/domain/entities/rental_entities.h"

class QStackedWidget;
class QTabBar;

namespace kiru {

class MyRentalControls;
class MyRentalsBloc;
class RentalTransactionCard;
class StatusBody;
struct MyRentalsState;

// The signed-in user's rental hub in three tabs over one state holder:
// Listings (their offers, each with "Edit" and an availability switch),
// Requests (requests for their offers, with Approve, Reject and "Mark
// returned") and Renting (their own requests, read only). Every action shows
// the service's message; F5 reloads, and shown again after a page it opened
// changed something, the hub loads again quietly.
class MyRentalsPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    enum Tab { listingsTab = 0, requestsTab = 1, rentingTab = 2 };

    explicit MyRentalsPage(int initialTab = listingsTab, QWidget *parent = nullptr);
    ~MyRentalsPage() override;

    // The tab a `tab` query value opens on: exactly "requests" or "renting",
    // else Listings.
    static int initialTabFor(const std::optional<QString> &tab);
    // The Requests tab's label for a number of pending requests.
    static QString requestsTabLabel(int pending);
    // Offers are cards in a grid from this window width, rows below it.
    static constexpr int kGridMinWidth = 900;

    MyRentalsBloc &bloc() const { return *m_bloc; }
    QTabBar *tabBar() const { return m_tabs; }
    StatusBody *body(Tab tab) const { return m_bodies[tab]; }
    void reload();
    void refreshQuietly() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void renderListings(const MyRentalsState &state);
    void renderTransactions(Tab tab, const QList<RentalTransactionEntity> &items, const MyRentalsState &state);
    QWidget *buildListingsGrid();
    QWidget *buildListingsRows(const MyRentalsState &state);
    QWidget *buildTransactions(Tab tab, const QList<RentalTransactionEntity> &items, const MyRentalsState &state);
    bool isWide() const;

    void openForm(const QString &location);
    void openOffer(int rentalBookId);
    QCoro::Task<> confirmApprove(RentalTransactionEntity transaction);
    QCoro::Task<> confirmReject(RentalTransactionEntity transaction);
    QCoro::Task<> confirmReturn(RentalTransactionEntity transaction);

    std::shared_ptr<MyRentalsBloc> m_bloc;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    StatusBody *m_bodies[3] = {};
    // What each tab shows now, to update busy marks in place.
    QList<MyRentalEntity> m_shownListings;
    bool m_shownWide = false;
    QList<MyRentalControls *> m_listingControls;
    int m_toldRefreshFailures = 0;
    QList<RentalTransactionEntity> m_shownTransactions[3];
    QList<RentalTransactionCard *> m_cards[3];
    std::optional<QString> m_lastActionMessage;
    int m_shownPending = -1;
};

} // namespace kiru
