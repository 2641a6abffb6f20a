/*
 * Asks for a bid amount in a modal card and hands it to a waiting coroutine. askForBid() opens the
 * dialog and suspends; the "Bid" button and the field's submit action both go through submit(),
 * which stores the amount before accepting. The field's validator and submit() share
 * typedBidAmount(), so what is shown as an error is exactly what is refused.
 */
#include "features/auctions/presentation/widgets/bid_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/dialog_answer.h"
#include "core/utils/text_format.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/auctions/presentation/widgets/auction_tile.h"

namespace kiru {

// Text that is not a number, 0 and negative amounts all give none, so callers need a single check.
std::optional<double> typedBidAmount(const QString &text)
{
    const std::optional<double> amount = typedNumber(text);
    if (!amount || *amount <= 0)
        return std::nullopt;
    return amount;
}

BidDialog::BidDialog(QWidget *window, double highestBid)
    : CardDialog(window, QStringLiteral("Place bid"), QString(), 380)
{
    setObjectName(QStringLiteral("bidDialog"));
    // Hides the base dialog's message label, as a hidden widget takes no room in the layout.
    if (auto *message = card()->findChild<QLabel *>(QStringLiteral("dialogMessage")))
        message->hide();
    m_amount = new KiruTextField({.label = QStringLiteral("Bid amount (ETB)"),
                                  .helper = QStringLiteral("Current highest: ") + QString::number(highestBid, 'f', 2),
                                  .keyboardType = KeyboardType::number,
                                  .validator = [](const QString &text) -> std::optional<QString> {
                                      if (typedBidAmount(text))
                                          return std::nullopt;
                                      return QStringLiteral("Enter an amount above 0");
                                  },
                                  .textInputAction = TextInputAction::done,
                                  .onFieldSubmitted = [this](const QString &) { submit(); }},
                                 card());
    m_amount->setObjectName(QStringLiteral("bidAmount"));
    // A highest bid of 250 suggests "260"; 99.5 gives 109.5, shown as "110".
    m_amount->setText(wholeBirr(highestBid + 10));
    m_amount->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The cast relies on the card using a vertical box layout. Inserting at count - 1 keeps the
    // card's last item below the field.
    auto *column = static_cast<QVBoxLayout *>(card()->layout());
    column->insertWidget(column->count() - 1, m_amount);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), card());
    m_cancel->setObjectName(QStringLiteral("bidCancel"));
    m_cancel->setProperty("kiruVariant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_bid = new QPushButton(QStringLiteral("Bid"), card());
    m_bid->setObjectName(QStringLiteral("bidSubmit"));
    m_bid->setProperty("kiruVariant", QStringLiteral("primary"));
    m_bid->setCursor(Qt::PointingHandCursor);
    buttonRow()->addWidget(m_cancel);
    buttonRow()->addWidget(m_bid);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_bid, &QPushButton::clicked, this, &BidDialog::submit);
    if (QLineEdit *line = m_amount->lineEdit()) {
        line->setFocus();
        // Selected so that typing replaces the suggested amount.
        line->selectAll();
    }
}

void BidDialog::submit()
{
    // Stored before accept(), because the waiting coroutine reads it once the dialog has finished.
    m_chosen = typedBidAmount(m_amount->text());
    if (m_chosen)
        accept();
    else
        m_amount->validate();
}

QCoro::Task<std::optional<double>> askForBid(QWidget *context, double highestBid)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    // A guarded pointer, since the window may take the dialog with it during the wait. `context`
    // is not used after that point.
    QPointer<BidDialog> dialog = new BidDialog(window, highestBid);
    const int result = co_await openAndAwait(dialog.data());
    std::optional<double> amount;
    if (dialog) {
        if (result == QDialog::Accepted)
            amount = dialog->chosenAmount();
        // The amount is read before this. Deferred deletion lets a handler of the dialog that is
        // still running return first.
        dialog->deleteLater();
    }
    co_return amount;
}

} // namespace kiru

#include "moc_bid_dialog.cpp"
