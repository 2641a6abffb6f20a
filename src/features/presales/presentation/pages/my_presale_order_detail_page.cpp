/*
 * Shows one presale order from the copy handed to the constructor and lets the buyer pay for it or
 * ask for a refund. The layout is decided once, from the payment status and the refund flag; later
 * only the refund card changes, giving way to a banner. requestRefund() sends the form to the
 * bloc, and follow() handles the states that come back: busy button, swap, guard, then message.
 * Edits and states both refresh the guard, since it depends on unsent input as well as on a
 * running request.
 */
#include "features/presales/presentation/pages/my_presale_order_detail_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/snack_bar.h"
#include "features/presales/presentation/pages/presale_pay_page.h"
#include "features/presales/presentation/states/presale_refund_bloc.h"
#include "features/presales/presentation/widgets/presale_widgets.h"

namespace kiru {

namespace {

constexpr int kOrderLabelWidth = 130;

// Only a missing value becomes the dash, which keeps its row readable; a value that is present but
// empty is shown as it is.
QString shownOrDash(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("\u2014"));
}

// The first key equals kDefaultReason, so the dropdown starts on an entry that exists. Renaming
// one of them means renaming the other.
QList<DropdownEntry> refundReasons()
{
    return {{QStringLiteral("delayed_publication"), QStringLiteral("Publication is delayed")},
            {QStringLiteral("author_failed"), QStringLiteral("Author did not deliver")},
            {QStringLiteral("quality_issue"), QStringLiteral("Quality issue with the book")},
            {QStringLiteral("other"), QStringLiteral("Other reason")}};
}

} // namespace

// The title reads order.orderId before m_order takes the value by move: the base class is
// initialised ahead of the members, so the read is still valid.
MyPresaleOrderDetailPage::MyPresaleOrderDetailPage(PresaleOrderEntity order, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Order #") + QString::number(order.orderId), parent),
      m_order(std::move(order)), m_bloc(appServices().get<PresaleRefundBloc>()), m_guard(new ConfirmPopScope)
{
    setObjectName(QStringLiteral("myPresaleOrderDetailPage"));
    ScrollColumn page = makeScrollColumn(
        QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, shellScrollBottomPadding(ViewInsets::of(this))));
    page.scroll->setObjectName(QStringLiteral("presaleOrderScroll"));
    page.column->setSpacing(Spacing::kLg);
    page.column->addWidget(orderCard());
    if (m_order.paymentStatus == QLatin1String("pending")) {
        m_pay = new PresaleActionButton(QStringLiteral("Pay now"), Glyph::kCreditCard,
                                        AppColors::color(AppColors::kNavy), QStringLiteral("Pay now"));
        m_pay->setObjectName(QStringLiteral("presaleOrderPay"));
        // The pay page gets the id and total of the order held here and is pushed over this page,
        // which stays underneath as it is.
        connect(m_pay, &QPushButton::clicked, this,
                [this] { appPushPage(this, new PresalePayPage(m_order.orderId, m_order.totalAmount)); });
        page.column->addWidget(m_pay);
    }
    // Kept because showRefundRequested() later needs the column to find the refund card's place.
    m_column = page.column;
    // The form needs a paid order without a request. A requested refund shows the banner whatever
    // the payment status, and an unpaid order without a request gets neither.
    if (m_order.isPaid() && !m_order.refundRequested) {
        m_refundCard = refundCard();
        page.column->addWidget(m_refundCard);
    } else if (m_order.refundRequested) {
        page.column->addWidget(refundRequestedBanner());
    }
    page.column->addStretch();

    m_guard->setObjectName(QStringLiteral("presaleOrderGuard"));
    m_guard->setChild(page.scroll);
    setBody(m_guard);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MyPresaleOrderDetailPage::follow);
}

MyPresaleOrderDetailPage::~MyPresaleOrderDetailPage()
{
    m_bloc->close();
}

QWidget *MyPresaleOrderDetailPage::orderCard() const
{
    const TextStyle value = bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk));
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Quantity"), QString::number(m_order.quantity)},
        {QStringLiteral("Unit price"), presaleMoneyText(m_order.unitPrice)},
        {QStringLiteral("Total"), presaleMoneyText(m_order.totalAmount)},
        {QStringLiteral("Status"), m_order.paymentStatus},
        {QStringLiteral("Expected publication"), shownOrDash(m_order.expectedPublicationDate)},
        {QStringLiteral("Shipping to"), shownOrDash(m_order.shippingName)},
        {QStringLiteral("Phone"), shownOrDash(m_order.shippingPhone)},
        {QStringLiteral("Address"), shownOrDash(m_order.shippingAddress)}};
    // Matched to rows by index, eight of each. A row added, removed or moved in one list needs the
    // same change in the other, or names.at(i) names the wrong row or runs out of range.
    const QStringList names{QStringLiteral("presaleOrderQuantity"), QStringLiteral("presaleOrderUnitPrice"),
                            QStringLiteral("presaleOrderTotal"),    QStringLiteral("presaleOrderStatus"),
                            QStringLiteral("presaleOrderExpected"), QStringLiteral("presaleOrderShippingName"),
                            QStringLiteral("presaleOrderPhone"),    QStringLiteral("presaleOrderAddress")};
    QList<QWidget *> facts;
    for (qsizetype i = 0; i < rows.size(); ++i)
        facts.append(presaleFactRow(rows.at(i).first, rows.at(i).second, kOrderLabelWidth, names.at(i), value));
    auto *card = new FormSectionCard(m_order.bookTitle.value_or(QStringLiteral("Presale order")),
                                     QStringLiteral("by ") + shownOrDash(m_order.authorName), Glyph::kBook, facts);
    card->setObjectName(QStringLiteral("presaleOrderCard"));
    return card;
}

QWidget *MyPresaleOrderDetailPage::refundRequestedBanner() const
{
    auto *banner =
        new FormHintBanner(QStringLiteral("A refund has already been requested for this order."), Glyph::kInfoCircle);
    banner->setObjectName(QStringLiteral("presaleRefundRequested"));
    return banner;
}

void MyPresaleOrderDetailPage::showRefundRequested()
{
    // The order now has its refund request: the form gives way to the
    // banner, so no second request can leave this page.
    m_order.refundRequested = true;
    // The fields go away with the card, so their pointers are cleared first; follow() and the
    // accessors then meet null instead of a deleted widget.
    m_reason = nullptr;
    m_notes = nullptr;
    m_refund = nullptr;
    // The old tracker watches the notes field. A fresh one, together with the default reason set
    // next, makes isDirty() false, so the guard stops asking about a form that is gone.
    m_dirty = FormDirtyTracker();
    m_chosenReason = QString::fromLatin1(kDefaultReason);
    QWidget *banner = refundRequestedBanner();
    // The banner goes in at the card's index while the card is still in the layout, so it takes
    // exactly that place.
    m_column->insertWidget(m_column->indexOf(m_refundCard), banner);
    // deleteLater() waits for the event loop; hiding the card first makes it vanish at once.
    m_refundCard->hide();
    m_refundCard->deleteLater();
    m_refundCard = nullptr;
    banner->show();
}

// Builds the form and fills m_reason, m_notes and m_refund, which stay null on a page that shows
// no form. The dropdown handler writes m_chosenReason, so the request reads the reason from there
// and not from the widget.
QWidget *MyPresaleOrderDetailPage::refundCard()
{
    m_reason = new KiruDropdown(QStringLiteral("Reason"), refundReasons(), m_chosenReason, [this](const QVariant &key) {
        // Choosing nothing keeps the reason chosen before.
        if (key.isValid() && !key.toString().isEmpty())
            m_chosenReason = key.toString();
        refreshGuard();
    });
    m_reason->setObjectName(QStringLiteral("presaleRefundReason"));
    m_notes = new KiruTextField(
        {.label = QStringLiteral("Notes"), .hint = QStringLiteral("Explain what happened\u2026"), .maxLines = 3});
    m_notes->setObjectName(QStringLiteral("presaleRefundNotes"));
    connect(m_notes, &KiruTextField::textChanged, this, &MyPresaleOrderDetailPage::refreshGuard);
    // The tracker covers the notes alone; isDirty() compares the reason with its default
    // separately.
    m_dirty = FormDirtyTracker({m_notes});
    m_refund = new PresaleActionButton(QStringLiteral("Request refund"), Glyph::kRefresh,
                                       AppColors::color(AppColors::kErrorRed), QStringLiteral("Request refund"));
    m_refund->setObjectName(QStringLiteral("presaleRequestRefund"));
    connect(m_refund, &QPushButton::clicked, this, &MyPresaleOrderDetailPage::requestRefund);
    auto *card = new FormSectionCard(
        QStringLiteral("Request a refund"),
        QStringLiteral("Refunds are calculated from your locked funds and may include a delay deduction."),
        Glyph::kRefresh, {m_reason, m_notes, m_refund});
    card->setObjectName(QStringLiteral("presaleRefundCard"));
    return card;
}

// Choosing "other" makes the form dirty, and going back to "delayed_publication" makes it clean
// again as long as the notes count as unchanged.
bool MyPresaleOrderDetailPage::isDirty() const
{
    return m_dirty.isDirty() || m_chosenReason != QLatin1String(kDefaultReason);
}

// Both values are worked out afresh on each call, whether an edit or a bloc state led here, so
// neither can go stale.
void MyPresaleOrderDetailPage::refreshGuard()
{
    m_guard->setDirty(isDirty());
    m_guard->setSaving(m_bloc->state().status == PresaleRefundStatus::submitting);
}

void MyPresaleOrderDetailPage::requestRefund()
{
    // Tested on the bloc and not on the button, so a second request is dropped whatever the button
    // shows at that moment.
    if (m_bloc->state().status == PresaleRefundStatus::submitting)
        return;
    const QString notes = m_notes->text().trimmed();
    // Notes of nothing but blanks count as none: three spaces trim to an empty text and are sent
    // as nullopt.
    m_bloc->add(PresaleRefundSubmitRequested{m_order.orderId, m_chosenReason,
                                             notes.isEmpty() ? std::nullopt : std::optional<QString>(notes)});
}

void MyPresaleOrderDetailPage::follow()
{
    const PresaleRefundState &state = m_bloc->state();
    if (m_refund)
        m_refund->setBusy(state.status == PresaleRefundStatus::submitting);
    // m_refundCard is null after the first swap, so a repeated submitted state cannot insert a
    // second banner. The swap comes before refreshGuard() because it resets the values the guard
    // is about to be given.
    if (state.status == PresaleRefundStatus::submitted && m_refundCard)
        showRefundRequested();
    refreshGuard();
    if (state.status == PresaleRefundStatus::submitted)
        showSnackBar(this, state.message.value_or(QStringLiteral("Refund requested")), SnackBarTone::success);
    else if (state.status == PresaleRefundStatus::failure)
        showSnackBar(this, state.errorMessage.value_or(QStringLiteral("Failed to request refund")),
                     SnackBarTone::error);
}

} // namespace kiru

#include "moc_my_presale_order_detail_page.cpp"
