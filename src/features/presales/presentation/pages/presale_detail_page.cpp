/*
 * Shows one presale to a buyer and takes an order for it. render() turns each bloc state into
 * loading, a failure or the content, rebuilds the content only when the presale changes, and moves
 * on to the pay page once an order id arrives. Ordering passes through the terms: submit() checks
 * the form, then either orders at once or asks for acceptance and sets m_awaitingTerms, and
 * followTerms() finishes the attempt when the terms bloc settles. m_submittedQuantity carries the
 * quantity from placeOrder() to render(), which needs it for the amount to pay.
 */
#include "features/presales/presentation/pages/presale_detail_page.h"

#include <QHBoxLayout>
#include <QLabel>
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
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/routing/page_flow.h"
#include "core/widgets/selectable_text_label.h"
#include "core/widgets/snack_bar.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/presales/presentation/pages/presale_pay_page.h"
#include "features/presales/presentation/states/presale_detail_bloc.h"
#include "features/presales/presentation/states/presale_terms_bloc.h"
#include "features/presales/presentation/widgets/presale_order_form.h"
#include "features/presales/presentation/widgets/presale_widgets.h"

namespace kiru {

namespace {

constexpr int kCoverWidth = 100;
constexpr int kCoverHeight = 140;
constexpr int kTermsSnackMs = 4000;

QWidget *presaleCover(const PresaleEntity &presale)
{
    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("presaleCover"));
    // The fixed size holds the cover's place whether or not an image arrives, so the text beside
    // it does not shift.
    cover->setFixedSize(kCoverWidth, kCoverHeight);
    cover->setRadius(10);
    cover->setPlaceholderSize(32);
    cover->setUrl(presale.coverUrl.value_or(QString()));
    return cover;
}

QWidget *priceRow(const PresaleEntity &presale)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::kSm);
    line->addWidget(selectableTextLabel(presaleMoneyText(presale.presalePrice),
                                        bodyStyle(TextSize::kTitle, QFont::Bold, AppColors::color(AppColors::kNavy)),
                                        QStringLiteral("presalePrice")));
    // Without a regular price the row shows the presale price alone. The strike is set on a copy
    // of the label's own font, which keeps its family and size.
    if (presale.regularPrice) {
        QLabel *regular =
            selectableTextLabel(presaleMoneyText(*presale.regularPrice),
                                bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                QStringLiteral("presaleRegularPrice"));
        QFont struck = regular->font();
        struck.setStrikeOut(true);
        regular->setFont(struck);
        line->addWidget(regular);
    }
    line->addStretch();
    return row;
}

QWidget *presaleHeader(const PresaleEntity &presale)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("presaleHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kLg);
    row->addWidget(presaleCover(presale), 0, Qt::AlignTop);

    auto *facts = new QVBoxLayout;
    facts->setSpacing(Spacing::kSm);
    facts->addWidget(
        selectableTextLabel(presale.bookTitle, playfairTitle(TextSize::kTitle), QStringLiteral("presaleTitle")));
    auto *author = new VerifiedName;
    author->setObjectName(QStringLiteral("presaleAuthor"));
    author->setTextStyle(bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)));
    author->setName(QStringLiteral("by ") + presale.authorName.value_or(QStringLiteral("Unknown author")),
                    presale.authorBadge);
    facts->addWidget(author);
    facts->addWidget(priceRow(presale));
    facts->addWidget(selectableTextLabel(
        QStringLiteral("Expected: ") + presale.expectedPublicationDate.value_or(QStringLiteral("\u2014")),
        bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)),
        QStringLiteral("presaleExpected")));
    facts->addStretch();
    row->addLayout(facts, 1);
    return header;
}

// Expects a presale that isOpen() has turned down. If such a presale is active, the order limit is
// the one reason left; for an open presale the first text would be untrue.
QString closedText(const PresaleEntity &presale)
{
    if (presale.isActive())
        return QStringLiteral("This presale has reached its maximum number of orders.");
    return QStringLiteral("This presale is not currently open for orders (status: ") + presale.status +
           QStringLiteral(").");
}

} // namespace

PresaleDetailPage::PresaleDetailPage(int presaleId, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Presale"), parent), m_presaleId(presaleId),
      m_bloc(appServices().get<PresaleDetailBloc>()), m_guard(new ConfirmPopScope),
      m_status(new StatusBody(LoadingVariant::list, [this] { m_bloc->add(PresaleDetailLoadRequested{m_presaleId}); })),
      m_moderation(new ModerationMenuButton({}))
{
    setObjectName(QStringLiteral("presaleDetailPage"));
    m_moderation->setObjectName(QStringLiteral("presaleModeration"));
    // Stays hidden until a presale has loaded, because its options are filled from the presale's
    // id and author.
    m_moderation->hide();
    appBar()->addAction(m_moderation);
    m_guard->setObjectName(QStringLiteral("presaleDetailGuard"));
    m_guard->setChild(m_status);
    setBody(m_guard);
    // Connected before the load is requested, so its states reach render(); the call at the end of
    // the constructor draws the state held until then.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PresaleDetailPage::render);
    m_bloc->add(PresaleDetailLoadRequested{m_presaleId});
    render();
}

PresaleDetailPage::~PresaleDetailPage()
{
    m_bloc->close();
    // The terms bloc is created only when an order attempt gets far enough to need it, so it may
    // be null here.
    if (m_terms)
        m_terms->close();
}

// No maxOrders means no limit. With maxOrders at 50, the presale is open at 49 orders and closed
// at 50; an inactive one is closed at any count.
bool PresaleDetailPage::isOpen(const PresaleEntity &presale)
{
    return presale.isActive() && (!presale.maxOrders || presale.currentOrders < *presale.maxOrders);
}

bool PresaleDetailPage::isDirty() const
{
    return m_form && m_form->isDirty();
}

void PresaleDetailPage::refreshGuard()
{
    m_guard->setDirty(isDirty());
    m_guard->setSaving(m_bloc->state().placingOrder);
}

QWidget *PresaleDetailPage::buildContent(const PresaleEntity &presale)
{
    ScrollColumn page = makeScrollColumn(QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg,
                                                  shellScrollBottomPadding(ViewInsets::of(this)) + Spacing::kSm));
    page.scroll->setObjectName(QStringLiteral("presaleDetailScroll"));
    page.column->setSpacing(Spacing::kLg);
    page.column->addWidget(presaleHeader(presale));
    // An empty description is skipped like a missing one, so the column gets no blank label with
    // spacing around it.
    if (presale.bookDescription && !presale.bookDescription->isEmpty())
        page.column->addWidget(
            selectableTextLabel(*presale.bookDescription, openSansBody(), QStringLiteral("presaleDescription")));
    if (isOpen(presale)) {
        // A closed presale gets the banner and no form, which is why the methods that use m_form
        // test it first.
        m_form = new PresaleOrderForm;
        connect(m_form, &PresaleOrderForm::edited, this, &PresaleDetailPage::refreshGuard);
        connect(m_form, &PresaleOrderForm::submitRequested, this, &PresaleDetailPage::submit);
        page.column->addWidget(m_form);
    } else {
        auto *closed = new FormHintBanner(closedText(presale), Glyph::kInfoCircle);
        closed->setObjectName(QStringLiteral("presaleClosed"));
        page.column->addWidget(closed);
    }
    page.column->addStretch();
    return page.scroll;
}

void PresaleDetailPage::render()
{
    const PresaleDetailState &state = m_bloc->state();
    // m_replaced limits this to one replacement, since later states may still carry the order id.
    // At a price of 12.50 and a submitted quantity of 3, the pay page is given 37.50.
    if (state.placedOrderId && state.presale && !m_replaced) {
        // The amount of the quantity that was sent, whatever the form shows now.
        m_replaced = true;
        appReplacePage(this,
                       new PresalePayPage(*state.placedOrderId, state.presale->presalePrice * m_submittedQuantity));
    }
    if (state.orderErrorMessage)
        showSnackBar(this, *state.orderErrorMessage, SnackBarTone::error);

    if (state.status == PresaleDetailStatus::initial || state.status == PresaleDetailStatus::loading) {
        m_status->showLoading();
    } else if (state.status == PresaleDetailStatus::failure || !state.presale) {
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load presale")));
    } else {
        // States that change only the progress of an order leave the content alone, and with it
        // what the buyer has entered. A changed presale gets new content, and the old widget is
        // deleted later, from the event loop.
        if (!m_content || m_shown != state.presale) {
            if (m_content)
                m_content->deleteLater();
            m_shown = state.presale;
            m_content = buildContent(*state.presale);
            m_moderation->setOptions({.contentType = QStringLiteral("presale"),
                                      .contentId = state.presale->presaleId,
                                      .reportedUserId = state.presale->authorId,
                                      .userName = state.presale->authorName,
                                      .iconColor = QColor(Qt::white)});
            m_moderation->show();
        }
        // Called on each loaded state and not just after a build, so content that already exists
        // comes back after loading or a failure.
        m_status->showContent(m_content);
    }
    // Placed after the build so that a form made in this very call also learns whether an order is
    // being placed.
    if (m_form)
        m_form->setPlacing(state.placingOrder);
    refreshGuard();
}

// Creates the terms bloc on first use, so a visitor who never orders causes no terms check; later
// calls return the same one. It is connected before the check is added, so the answer reaches
// followTerms().
std::shared_ptr<PresaleTermsBloc> PresaleDetailPage::terms()
{
    if (!m_terms) {
        m_terms = appServices().get<PresaleTermsBloc>();
        connect(m_terms.get(), &StateHolder::stateChanged, this, &PresaleDetailPage::followTerms);
        m_terms->add(PresaleTermsCheckRequested{});
    }
    return m_terms;
}

void PresaleDetailPage::submit()
{
    // Drops a press while the terms or an earlier order are still being settled; otherwise a quick
    // second click could send the order twice.
    if (!m_form || m_awaitingTerms || m_bloc->state().placingOrder)
        return;
    // The fields and the tick are checked before terms() is called, so an incomplete form neither
    // creates the terms bloc nor sends anything.
    if (!m_form->validate())
        return;
    if (!m_form->termsTicked()) {
        refuseField(m_form->termsField(), QStringLiteral("Please accept the presale terms to continue."),
                    kTermsSnackMs);
        return;
    }
    // The first attempt creates the holder, whose check has not answered
    // yet: the acceptance is always sent then.
    const std::shared_ptr<PresaleTermsBloc> holder = terms();
    // Holds on a later attempt, such as one after a refused order: the terms are already accepted
    // and the order goes out without asking again.
    if (holder->state().accepted) {
        placeOrder();
        return;
    }
    // Set before the event is added, because followTerms() ignores states while the flag is off
    // and would miss an answer that came at once.
    m_awaitingTerms = true;
    holder->add(PresaleTermsAcceptRequested{});
}

// The first terms state after the acceptance was asked for that settles it
// (a failed check settles it too) decides the attempt.
void PresaleDetailPage::followTerms()
{
    // The answer to the first check passes through here too. With no attempt waiting, it must not
    // place an order.
    if (!m_awaitingTerms)
        return;
    const PresaleTermsState &state = m_terms->state();
    if (state.status == PresaleTermsStatus::accepted) {
        // Cleared before ordering. If the check already reported accepted, the reply to the
        // acceptance that follows finds the flag off and cannot order a second time.
        m_awaitingTerms = false;
        placeOrder();
    } else if (state.status == PresaleTermsStatus::failure) {
        // Clearing the flag here as well lets the buyer press the button again after a failure;
        // left set, submit() would ignore every later press.
        m_awaitingTerms = false;
        showSnackBar(this, state.errorMessage.value_or(QStringLiteral("Could not accept terms")));
    }
}

void PresaleDetailPage::placeOrder()
{
    if (!m_form)
        return;
    // The form is read here, once the terms have settled, and not when the button was pressed. The
    // id comes from the presale on show, with the constructor's id as the fallback.
    const PlaceOrderParams params = m_form->params(m_shown ? m_shown->presaleId : m_presaleId);
    // Stored before the event goes out, so it is in place when render() receives the order id.
    m_submittedQuantity = params.quantity;
    m_bloc->add(PresaleOrderPlaceRequested{params});
}

} // namespace kiru

#include "moc_presale_detail_page.cpp"
