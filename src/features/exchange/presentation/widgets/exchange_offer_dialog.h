#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/card_dialog.h"

class QPushButton;

namespace kiru {

class KiruTextField;

// "Make an offer": the title of the book the user would give.
class ExchangeOfferDialog : public CardDialog {
    Q_OBJECT
public:
    explicit ExchangeOfferDialog(QWidget *window);

    KiruTextField *titleField() const { return m_title; }
    QPushButton *offerButton() const { return m_offer; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    KiruTextField *m_title = nullptr;
    QPushButton *m_offer = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Shows the dialog over the window of `context`; the typed title, trimmed
// (empty too), when the user pressed "Offer", else none (Cancel, Esc, a click
// outside, the window gone).
QCoro::Task<std::optional<QString>> askForExchangeOffer(QWidget *context);

} // namespace kiru
