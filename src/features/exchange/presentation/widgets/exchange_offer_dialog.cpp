/*
 * Asks for a book title in a card dialog and hands it to the awaiting caller. The buttons only
 * close the dialog as accepted or rejected; askForExchangeOffer waits for that result, reads the
 * field while the dialog still exists and then disposes of it.
 */
#include "features/exchange/presentation/widgets/exchange_offer_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/dialog_answer.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/forms/kiru_text_field.h"

namespace kiru {

ExchangeOfferDialog::ExchangeOfferDialog(QWidget *window)
    : CardDialog(window, QStringLiteral("Make an offer"), QString(), 420)
{
    setObjectName(QStringLiteral("exchangeOfferDialog"));
    m_title = new KiruTextField({.label = QStringLiteral("Your book title"), .icon = Glyph::kBook}, card());
    m_title->setObjectName(QStringLiteral("exchangeOfferTitle"));
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Above the buttons.
    auto *column = static_cast<QVBoxLayout *>(card()->layout());
    // Relies on the card having a QVBoxLayout whose last item is the button row: with three items
    // the field goes in at index 2 and the row moves to 3.
    column->insertWidget(column->count() - 1, m_title);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), card());
    m_cancel->setObjectName(QStringLiteral("exchangeOfferCancel"));
    m_cancel->setProperty("kiruVariant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_offer = new QPushButton(QStringLiteral("Offer"), card());
    m_offer->setObjectName(QStringLiteral("exchangeOfferSend"));
    m_offer->setProperty("kiruVariant", QStringLiteral("primary"));
    m_offer->setCursor(Qt::PointingHandCursor);
    buttonRow()->addWidget(m_cancel);
    buttonRow()->addWidget(m_offer);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_offer, &QPushButton::clicked, this, &QDialog::accept);
    m_title->setFocus();
}

QCoro::Task<std::optional<QString>> askForExchangeOffer(QWidget *context)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    // The pointer turns null if the dialog is destroyed during the wait, for example together with
    // its window.
    QPointer<ExchangeOfferDialog> dialog = new ExchangeOfferDialog(window);
    const int result = co_await openAndAwait(dialog.data());
    std::optional<QString> title;
    if (dialog) {
        // Accepting a field of blanks gives an empty text, which the caller can tell apart from
        // none.
        if (result == QDialog::Accepted)
            title = dialog->titleField()->text().trimmed();
        // Deletion waits for the event loop, as the dialog may still be delivering the signal that
        // resumed this coroutine.
        dialog->deleteLater();
    }
    co_return title;
}

} // namespace kiru

#include "moc_exchange_offer_dialog.cpp"
