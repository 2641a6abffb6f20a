/*
 * Builds the widgets an author sees for a running campaign: a card of totals and a tile for each
 * buyer order. Each function reads its entity once and returns a new widget without a parent,
 * which the caller has to place in a layout or otherwise own. Nothing here listens for changes, so
 * showing newer figures means building the widget again. The small helpers at the top give the
 * rows and the status pill their common look.
 */
#include "features/presales/presentation/widgets/presale_manage_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/selectable_text_label.h"
#include "features/presales/presentation/widgets/presale_widgets.h"

namespace kiru {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// A label at the start in the secondary colour, its value at the end in
// semi-bold.
QWidget *summaryRow(const QString &label, const QString &value, const QString &valueName)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::kSm);
    // The label takes all the spare width, which pushes the value to the right edge. Its object
    // name is the value's name plus "Label", so "presaleSummaryOrders" sits beside
    // "presaleSummaryOrdersLabel".
    line->addWidget(selectableTextLabel(label,
                                        bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)),
                                        valueName + QStringLiteral("Label")),
                    1);
    QLabel *shown = selectableTextLabel(
        value, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kNavy)), valueName);
    // Keeps a figure such as an amount on one line; a long label gives way instead.
    shown->setWordWrap(false);
    line->addWidget(shown, 0, Qt::AlignRight);
    return row;
}

// Shows the status text as it comes; only `paid` decides the colour, so any unpaid status is grey.
QLabel *statusPill(const QString &status, bool paid)
{
    auto *pill = new QLabel(status);
    pill->setObjectName(QStringLiteral("presaleOrderStatus"));
    pill->setTextFormat(Qt::PlainText);
    const QColor text = paid ? AppColors::color(AppColors::kSuccessGreen) : AppColors::color(AppColors::kGrey);
    // The background is the text colour at 12% opacity. It is written as #AARRGGBB, since the
    // plain name() would drop the alpha and hide the text on a solid fill of the same colour.
    QColor tint = text;
    tint.setAlphaF(0.12);
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 2px 10px; "
                                       "font-size: %3px; font-weight: 600; }")
                            .arg(text.name(), tint.name(QColor::HexArgb))
                            .arg(TextSize::kSmall));
    return pill;
}

} // namespace

// With 100 locked, an advance of 50 and no full payment yet, the total is 150.
double presaleTotalPaid(const PresaleEntity &presale)
{
    return presale.lockedFunds + presale.advancePaymentAmount.value_or(0.0) + presale.fullPaymentAmount.value_or(0.0);
}

// The locked funds appear twice, on their own row and again as a part of "Total paid", so the rows
// are not meant to be added up.
QWidget *presaleSummaryCard(const PresaleEntity &presale)
{
    auto *card = new FormSectionCard(
        presale.bookTitle, QStringLiteral("Status: ") + presale.status, Glyph::kBullhorn,
        {summaryRow(QStringLiteral("Orders"), QString::number(presale.ordersCount),
                    QStringLiteral("presaleSummaryOrders")),
         summaryRow(QStringLiteral("Locked funds"), presaleMoneyText(presale.lockedFunds),
                    QStringLiteral("presaleSummaryLocked")),
         summaryRow(QStringLiteral("Total paid"), presaleMoneyText(presaleTotalPaid(presale)),
                    QStringLiteral("presaleSummaryTotal")),
         summaryRow(QStringLiteral("Publication started"), yesNo(presale.publicationStarted),
                    QStringLiteral("presaleSummaryStarted")),
         summaryRow(QStringLiteral("Book received by platform"), yesNo(presale.bookReceivedByPlatform),
                    QStringLiteral("presaleSummaryReceived"))});
    card->setObjectName(QStringLiteral("presaleSummary"));
    return card;
}

QWidget *presaleAuthorOrderTile(const PresaleOrderEntity &order)
{
    auto *tile = new QFrame;
    tile->setObjectName(QStringLiteral("presaleAuthorOrder"));
    // The rule names the tile because QLabel is itself a QFrame: a plain QFrame selector would
    // draw the border around the labels inside as well.
    tile->setStyleSheet(QStringLiteral("QFrame#presaleAuthorOrder { background: white; border: 1px solid #E3E7EC; "
                                       "border-radius: 10px; }"));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, Spacing::kMd);
    row->setSpacing(Spacing::kSm);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Order 42 without a buyer name reads "Buyer #42". A name that is present but empty is shown
    // as it is, since only an absent one falls back.
    texts->addWidget(
        selectableTextLabel(order.buyerName.value_or(QStringLiteral("Buyer #") + QString::number(order.orderId)),
                            bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kNavy)),
                            QStringLiteral("presaleOrderBuyer")));
    texts->addWidget(
        selectableTextLabel(QStringLiteral("Qty ") + QString::number(order.quantity) + QStringLiteral(" \u00B7 ") +
                                presaleMoneyText(order.totalAmount),
                            bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)),
                            QStringLiteral("presaleOrderLine")));
    row->addLayout(texts, 1);
    row->addWidget(statusPill(order.paymentStatus, order.isPaid()), 0, Qt::AlignVCenter);
    return tile;
}

} // namespace kiru
