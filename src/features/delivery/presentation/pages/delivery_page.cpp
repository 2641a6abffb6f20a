/*
 * Shows the user's delivery enquiries and starts the actions on them. User input becomes events or
 * calls on the bloc, and each state change comes back through one listener that first renders the
 * body and then shows the state's messages. The pages for requesting and paying get the same bloc,
 * so their outcomes reach this listener too. render compares the new list with the one on show and
 * builds the cards again only when something visible changed.
 */
#include "features/delivery/presentation/pages/delivery_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/delivery/presentation/pages/delivery_payment_page.h"
#include "features/delivery/presentation/pages/delivery_request_page.h"
#include "features/delivery/presentation/states/delivery_bloc.h"
#include "features/delivery/presentation/widgets/delivery_enquiry_card.h"
#include "features/delivery/presentation/widgets/reject_quote_dialog.h"

namespace kiru {

DeliveryPage::DeliveryPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Book Delivery"), parent), m_bloc(appServices().get<DeliveryBloc>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { reload(); }))
{
    setObjectName(QStringLiteral("deliveryPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    appBar()->addAction(appBarCreateAction(QStringLiteral("Request Delivery"), [this] { openRequestForm(); }));
    setBody(m_status);
    // The desktop's pull-to-refresh.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &DeliveryPage::reload);
    // Connected before the first reload, so no state change caused by it is missed.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, [this] {
        render();
        showMessages();
    });
    reload();
    // Draws the current state at once, so the body does not wait for the first change notice.
    render();
}

DeliveryPage::~DeliveryPage()
{
    // The request form or payment page may still share the pointer, so releasing m_bloc alone
    // would not end the state holder's work.
    m_bloc->close();
}

QList<DeliveryEnquiryCard *> DeliveryPage::cards() const
{
    QList<DeliveryEnquiryCard *> shown;
    // A card deleted with its old list leaves a null QPointer here, which is skipped.
    for (const QPointer<DeliveryEnquiryCard> &card : m_cards) {
        if (card)
            shown.append(card);
    }
    return shown;
}

void DeliveryPage::reload()
{
    m_bloc->add(FetchMyDeliveryEnquiriesRequested{});
}

void DeliveryPage::showMessages()
{
    // Each message lives in one state only, so it shows once.
    const DeliveryState &state = m_bloc->state();
    if (state.successMessage)
        showSnackBar(this, *state.successMessage, SnackBarTone::success);
    if (state.errorMessage)
        showSnackBar(this, *state.errorMessage, SnackBarTone::error);
}

// Ends in one of four ways: loading, unchanged, empty or a new list. The comparison covers every
// field of every enquiry and its books, so a state that only adds a successMessage returns early,
// while a changed status on one enquiry rebuilds the whole list.
void DeliveryPage::render()
{
    const DeliveryState &state = m_bloc->state();
    if (state.status == DeliveryStatus::initial || state.status == DeliveryStatus::loading) {
        // Forgets the old list, so the state after the load builds its cards again even if the
        // same enquiries come back.
        m_shown.reset();
        m_cards.clear();
        m_status->showLoading();
        return;
    }
    // A failed load keeps the list it had (or the empty view); the error
    // comes as a snack bar.
    if (m_shown && *m_shown == state.myEnquiries && m_status->status() == BodyStatus::content)
        return;
    // An empty list is stored as well: it means "the empty view is on show", whereas nullopt means
    // that nothing has been shown yet.
    m_shown = state.myEnquiries;
    m_cards.clear();
    if (state.myEnquiries.isEmpty()) {
        m_status->showContent(emptyView());
        return;
    }
    ScrollColumn list = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg), 760);
    list.scroll->setObjectName(QStringLiteral("deliveryList"));
    list.column->setSpacing(Spacing::kMd);
    for (const DeliveryEnquiryEntity &enquiry : state.myEnquiries) {
        auto *card = new DeliveryEnquiryCard(enquiry);
        // Marked by enquiry id and not by position, so enquiry 12 keeps the mark "12" when a newer
        // one appears above it.
        markListItem(card, QString::number(enquiry.enquiryId));
        // The enquiry is captured by value, because the state's list can be replaced long before
        // the button is clicked.
        connect(card, &DeliveryEnquiryCard::payRequested, this, [this, enquiry] { openPaymentPage(enquiry); });
        connect(card, &DeliveryEnquiryCard::rejectRequested, this, [this, enquiry] { rejectQuote(enquiry); });
        m_cards.append(card);
        list.column->addWidget(card);
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    list.column->addStretch();
    // Enquiries read again after a quote was answered keep the list's place.
    m_status->showContentInPlace(list.scroll);
}

// Builds a view without a parent for the caller to place. The stretches at both ends centre its
// content vertically.
QWidget *DeliveryPage::emptyView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("deliveryEmpty"));
    auto *column = new QVBoxLayout(view);
    column->setSpacing(Spacing::kLg);
    column->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(Glyph::kInbox, 64, AppColors::color(AppColors::kGrey)));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto *text = new QLabel(QStringLiteral("No delivery enquiries found"));
    text->setObjectName(QStringLiteral("deliveryEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    applyTextStyle(text, bodyStyle(TextSize::kHeading, QFont::Normal, AppColors::color(AppColors::kGrey)));
    column->addWidget(text);
    auto *request = new QPushButton(QStringLiteral("Request Delivery"));
    request->setObjectName(QStringLiteral("deliveryEmptyRequest"));
    request->setProperty("kiruVariant", QStringLiteral("filled"));
    request->setCursor(Qt::PointingHandCursor);
    request->setIcon(AppIcons::glyphIcon(Glyph::kPlus, 14, AppColors::color(AppColors::kDeepNavy)));
    request->setIconSize(QSize(14, 14));
    request->setMinimumHeight(42);
    connect(request, &QPushButton::clicked, this, &DeliveryPage::openRequestForm);
    column->addWidget(request, 0, Qt::AlignHCenter);
    column->addStretch();
    return view;
}

void DeliveryPage::openRequestForm()
{
    auto *form = new DeliveryRequestPage(m_bloc, {});
    // The form closes itself through this page's navigator once its own
    // enquiry was accepted; the message comes from this page's listener.
    QPointer<DeliveryRequestPage> guarded(form);
    form->setOnSubmitted([guarded] {
        if (guarded)
            appPop(guarded);
    });
    appPushPage(this, form);
}

void DeliveryPage::openPaymentPage(const DeliveryEnquiryEntity &enquiry)
{
    // The payment details are copied as they are now; a later reload does not change a payment
    // page that is already open.
    appPushPage(this, new DeliveryPaymentPage(enquiry, m_bloc, m_bloc->state().paymentInfo));
}

// Takes the enquiry by value: the coroutine is suspended while the dialog is open, and a reload in
// that time can delete the card and the enquiry captured in its connection.
QCoro::Task<> DeliveryPage::rejectQuote(DeliveryEnquiryEntity enquiry)
{
    // The page can be destroyed while the dialog waits, so the guard and the bloc are copied
    // before the co_await, and no member is touched after it.
    const QPointer<DeliveryPage> self(this);
    const std::shared_ptr<DeliveryBloc> bloc = m_bloc;
    const RejectQuoteAnswer answer = co_await askToRejectQuote(this, enquiry);
    if (!self || !answer.decline)
        co_return;
    bloc->add(RejectDeliveryQuoteRequested{enquiry.enquiryId, answer.reason});
}

} // namespace kiru

#include "moc_delivery_page.cpp"
