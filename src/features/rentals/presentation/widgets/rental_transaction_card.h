#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/rentals/domain/entities/rental_entities.h"

class QPushButton;

namespace kiru {

class BookCoverImage;
class KiruNetworkImage;

// The small cover of a row in the rentals hub: 44 wide, rounded corners.
BookCoverImage *rentalThumbnail(const std::optional<QString> &coverUrl);

// What the owner's buttons of a request ask the page to do.
struct RentalTransactionActions {
    std::function<void(int rentalBookId)> open;
    std::function<void(const RentalTransactionEntity &)> approve;
    std::function<void(const RentalTransactionEntity &)> reject;
    std::function<void(const RentalTransactionEntity &)> markReturned;
    std::function<void(const QString &screenshotUrl)> showScreenshot;
};

// The deposit, rate and phone of a request, joined with " · ".
QString rentalTransactionTerms(const RentalTransactionEntity &transaction);
// Days, fee and refund of a returned rental; empty unless it is returned
// with a refund amount.
QString rentalSettlementLine(const RentalTransactionEntity &transaction);

// One rental request in the hub. On the owner's side a pending request shows
// its payment screenshot and Reject and Approve, an active one "Mark
// returned"; the renter's side shows no buttons. The buttons stay disabled
// while the request's own action is in flight (setActing, in place).
class RentalTransactionCard : public QWidget {
    Q_OBJECT
public:
    RentalTransactionCard(const RentalTransactionEntity &transaction, bool ownerView, bool acting,
                          RentalTransactionActions actions, QWidget *parent = nullptr);

    void setActing(bool acting);
    int transactionId() const { return m_transaction.transactionId; }
    const RentalTransactionEntity &transaction() const { return m_transaction; }
    QPushButton *approveButton() const { return m_approve; }
    QPushButton *rejectButton() const { return m_reject; }
    QPushButton *returnButton() const { return m_return; }
    KiruNetworkImage *screenshot() const { return m_screenshot; }

private:
    QWidget *buildContent(bool ownerView);
    QWidget *buildPendingButtons();
    QWidget *buildReturnButton();

    RentalTransactionEntity m_transaction;
    RentalTransactionActions m_actions;
    QPushButton *m_approve = nullptr;
    QPushButton *m_reject = nullptr;
    QPushButton *m_return = nullptr;
    KiruNetworkImage *m_screenshot = nullptr;
    QWidget *m_approveSpinner = nullptr;
};

} // namespace kiru
