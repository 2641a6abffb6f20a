#pragma once

#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/card_dialog.h"

class QPushButton;

namespace kiru {

class KiruTextField;

// The amount a bid field holds: a number above 0, else none.
std::optional<double> typedBidAmount(const QString &text);

// "Place bid": one amount field that starts at the highest bid plus 10 with
// "Current highest: 1500.00" under it. "Bid" closes only with an amount
// above 0; anything else shows "Enter an amount above 0" and keeps it open.
// The web service decides whether the amount is high enough.
class BidDialog : public CardDialog {
    Q_OBJECT
public:
    BidDialog(QWidget *window, double highestBid);

    KiruTextField *amountField() const { return m_amount; }
    QPushButton *bidButton() const { return m_bid; }
    QPushButton *cancelButton() const { return m_cancel; }
    std::optional<double> chosenAmount() const { return m_chosen; }

private:
    void submit();

    KiruTextField *m_amount = nullptr;
    QPushButton *m_bid = nullptr;
    QPushButton *m_cancel = nullptr;
    std::optional<double> m_chosen;
};

// Shows the dialog over the window of `context`; the amount when the user
// pressed "Bid", else none (Cancel, Esc, a click outside, the window gone).
QCoro::Task<std::optional<double>> askForBid(QWidget *context, double highestBid);

} // namespace kiru
