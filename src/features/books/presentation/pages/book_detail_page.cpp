/*
 * Shows one listing and carries out what the user does on it. The page asks its bloc to load the
 * listing, and each change of the bloc's state or of the session runs render, which switches the
 * body between loading, failure and content. The content is rebuilt only when the listing, the
 * sign-in or the ownership differs from what is on show; reviews, related books and interest
 * replies are passed to the widgets already there. The content's signals come back to the page,
 * which opens routes and outside addresses or sends events to the bloc.
 */
#include "features/books/presentation/pages/book_detail_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/utils/public_urls.h"
#include "core/utils/text_format.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/outside_address.h"
#include "core/widgets/snack_bar.h"
#include "features/books/presentation/cards/book_detail_addresses.h"
#include "features/books/presentation/states/book_detail_bloc.h"
#include "features/books/presentation/widgets/book_detail_content.h"
#include "features/books/presentation/widgets/interest_sheet.h"
#include "features/books/presentation/widgets/seller_other_books.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"

namespace kiru {

namespace {

QToolButton *shareButton()
{
    auto *share = new QToolButton;
    share->setObjectName(QStringLiteral("bookShare"));
    share->setToolTip(QStringLiteral("Share"));
    share->setAccessibleName(QStringLiteral("Share"));
    share->setIcon(AppIcons::glyphIcon(Glyph::kShareAlt, 18, Qt::white));
    share->setIconSize(QSize(18, 18));
    share->setFixedSize(40, 40);
    share->setAutoRaise(true);
    share->setCursor(Qt::PointingHandCursor);
    return share;
}

// The scroll area takes ownership of the content. Its viewport paints no background, so the page's
// own colour shows through.
QScrollArea *scrolling(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("bookDetailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // This has to follow setWidget, which switches the widget's background filling on.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

// The retry action given to the status body repeats the first load with the id the page was opened
// with.
BookDetailPage::BookDetailPage(int id, QWidget *parent)
    : QWidget(parent), m_id(id), m_bloc(appServices().get<BookDetailBloc>()),
      m_session(appServices().get<AccountSession>()), m_appBar(new KiruAppBar(QStringLiteral("Book details"))),
      m_share(shareButton()), m_moderation(new ModerationMenuButton({})),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(BookDetailLoadRequested{m_id}); }))
{
    setObjectName(QStringLiteral("bookDetailPage"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);

    m_appBar->setTitleStyle(playfairAppBarTitle());
    m_appBar->addAction(m_share);
    m_appBar->addAction(m_moderation);
    connect(m_share, &QToolButton::clicked, this, &BookDetailPage::share);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_status, 1);

    connect(m_bloc.get(), &StateHolder::stateChanged, this, &BookDetailPage::render);
    // The seller card and the owner's tools follow the sign-in.
    connect(m_session.get(), &AccountSession::changed, this, &BookDetailPage::render);
    // The connections above come first, so no state published by this load is missed. The direct
    // render then shows the current state without waiting for a change.
    m_bloc->add(BookDetailLoadRequested{m_id});
    render();
}

BookDetailPage::~BookDetailPage()
{
    // The page closes the bloc it fetched, so the service locator has to give each page its own; a
    // shared one would be closed under another page.
    m_bloc->close();
}

bool BookDetailPage::isSignedIn() const
{
    return m_session->isSignedIn();
}

// Needs both an account and a seller id: a signed-out user owns nothing, and a listing without a
// seller has no owner.
bool BookDetailPage::isOwner(const BookEntity &book) const
{
    const std::shared_ptr<const AccountSummary> user = m_session->account();
    return user && book.sellerId && user->userId == *book.sellerId;
}

// Prefers the id of the loaded record; until there is one, the id the page was opened with stands
// in.
int BookDetailPage::bookId() const
{
    return m_bloc->state().book ? m_bloc->state().book->bookId : m_id;
}

// Runs for session changes as well as for state changes, so every step must bear being repeated
// with the same state.
void BookDetailPage::render()
{
    const BookDetailState &state = m_bloc->state();
    if (state.status == BooksStatus::Initial || state.status == BooksStatus::Loading) {
        // A reload starts the related content afresh with the listing.
        m_shownBook.reset();
        m_related = nullptr;
        m_status->showLoading();
    } else if (state.status == BooksStatus::Failure || !state.book) {
        // Forgetting the shown listing makes renderLoaded build new content next time, even for an
        // equal record.
        m_shownBook.reset();
        m_related = nullptr;
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Book not found")));
    } else {
        renderLoaded(*state.book);
        showTopReviews(state);
    }
    // Comes after the body has been switched, because the bar's visibility is read from the body's
    // status.
    updateAppBar();
    // Kept outside renderLoaded, whose early return would otherwise hold back other books that
    // arrive after the listing.
    if (m_content && m_content->otherBooks())
        m_content->otherBooks()->setListings(state.relatedLoading, state.relatedBooks);
    reactToInterest(state);
}

// Many states differ only in reviews, related books or interest. For those the listing, sign-in
// and ownership compare equal and the content stays, along with its scroll position. A sign-in on
// the same listing does rebuild it, since the content receives both flags at construction.
void BookDetailPage::renderLoaded(const BookEntity &book)
{
    const bool signedIn = isSignedIn();
    const bool owner = isOwner(book);
    if (m_status->status() == BodyStatus::content && m_shownBook == book && m_shownSignedIn == signedIn &&
        m_shownOwner == owner)
        return;
    m_shownBook = book;
    m_shownSignedIn = signedIn;
    m_shownOwner = owner;
    m_moderation->setOptions({.contentType = QStringLiteral("book"),
                              .contentId = book.bookId,
                              .reportedUserId = book.sellerId,
                              .userName = book.sellerName,
                              .iconColor = QColor(Qt::white)});
    // The new content receives the related section before showContent replaces the old content, so
    // the section has left its former parent by the time that one is dropped.
    m_content = new BookDetailContent(book, signedIn, owner, relatedSectionFor(book));
    connectContent(m_content);
    m_status->showContent(scrolling(m_content));
}

// The section of the listing on show moves into the rebuilt content; it
// loads by itself, after the listing, and never holds the page back.
ConnectedContentSection *BookDetailPage::relatedSectionFor(const BookEntity &book)
{
    // A rebuild for the same listing, such as after a sign-in, keeps the section and what it has
    // loaded; a different id gets a new one.
    if (m_related && m_related->options().bookId == book.bookId)
        return m_related;
    const BookDetailState &state = m_bloc->state();
    ConnectedContentOptions options;
    options.bookId = book.bookId;
    options.hiddenSections = {QStringLiteral("marketplace"), QStringLiteral("reviews")};
    options.layout = ConnectedContentLayout::quantityTabs;
    // A section created after the reviews arrived starts out with them; later changes reach it
    // through showTopReviews.
    options.injectedReviews = state.topReviews;
    options.injectedReviewsLoading = state.topReviewsLoading;
    m_related = new ConnectedContentSection(std::move(options));
    return m_related;
}

// Only the section redraws when the top reviews or their loading change.
void BookDetailPage::showTopReviews(const BookDetailState &state)
{
    if (!m_related)
        return;
    // The section's options serve as the record of what it shows, so a section just built from
    // this state is not redrawn at once.
    const ConnectedContentOptions &shown = m_related->options();
    if (shown.injectedReviews != state.topReviews || shown.injectedReviewsLoading != state.topReviewsLoading)
        m_related->setInjectedReviews(state.topReviews, state.topReviewsLoading);
}

// Called once for each content object, so no signal is connected twice.
void BookDetailPage::connectContent(BookDetailContent *content)
{
    connect(content, &BookDetailContent::shareRequested, this, &BookDetailPage::share);
    connect(content, &BookDetailContent::copyLinkRequested, this, &BookDetailPage::copyLink);
    connect(content, &BookDetailContent::launchRequested, this, &BookDetailPage::launch);
    connect(content, &BookDetailContent::messageSellerRequested, this, &BookDetailPage::messageSeller);
    connect(content, &BookDetailContent::interestRequested, this, &BookDetailPage::expressInterest);
    // The lambda drops the task that editListing returns; the coroutine runs on without it.
    connect(content, &BookDetailContent::editRequested, this, [this] { editListing(); });
    connect(content, &BookDetailContent::buyersRequested, this,
            [this] { openAuthedRoute(this, bookBuyersLocation(bookId())); });
    connect(content, &BookDetailContent::sellerProfileRequested, this,
            [this](int sellerId) { openPublicUserProfile(this, sellerId); });
    connect(content, &BookDetailContent::signInRequested, this, [this] { push(bookSignInLocation(m_id)); });
    connect(content, &BookDetailContent::bookRequested, this, [this](int id) { push(bookLocation(id)); });
}

// The loading skeleton fills the page; a failure and the listing show
// under the app bar, which offers sharing only for a listing.
void BookDetailPage::updateAppBar()
{
    const BodyStatus status = m_status->status();
    m_appBar->setVisible(status == BodyStatus::failure || status == BodyStatus::content);
    m_share->setVisible(status == BodyStatus::content);
    m_moderation->setVisible(status == BodyStatus::content);
    // There may be no router above the page yet, as when the constructor renders; the back arrow
    // is hidden then.
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

void BookDetailPage::reactToInterest(const BookDetailState &state)
{
    // The new status is stored before anything is decided, so an answer is announced once: later
    // states that still say Success show nothing. A second answer of the same kind is announced
    // only if another status came in between.
    const InterestStatus previous = std::exchange(m_interestStatus, state.interestStatus);
    const bool answered =
        state.interestStatus == InterestStatus::Success || state.interestStatus == InterestStatus::Failure;
    if (previous != state.interestStatus && answered && state.interestMessage)
        showSnackBar(this, *state.interestMessage);
}

void BookDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The page may have been placed under a router since the last render, so whether it can go
    // back is asked again.
    updateAppBar();
}

void BookDetailPage::share()
{
    const std::optional<BookEntity> &book = m_bloc->state().book;
    if (!book)
        return;
    launch(bookWhatsappShareUrl(book->bookId, book->title));
}

void BookDetailPage::copyLink()
{
    QGuiApplication::clipboard()->setText(bookPublicUrl(bookId()));
    showSnackBar(this, QStringLiteral("Link copied"), 4000);
}

void BookDetailPage::launch(const QUrl &url)
{
    // The message names the scheme alone: a failed "tel:" address reads "Could not open tel".
    if (!openOutsideAddress(url))
        showSnackBar(this, QStringLiteral("Could not open ") + url.scheme());
}

void BookDetailPage::messageSeller()
{
    const std::optional<BookEntity> &book = m_bloc->state().book;
    // A missing listing, a missing seller and an id below 1 all fall under the same check, so
    // `book` is known to hold a value once it has passed.
    const int sellerId = book ? book->sellerId.value_or(0) : 0;
    if (sellerId < 1) {
        showSnackBar(this, QStringLiteral("Seller messaging is unavailable for this listing"), 4000);
        return;
    }
    openAuthedRoute(this, sellerChatLocation(sellerId, book->bookId));
}

void BookDetailPage::expressInterest()
{
    const std::optional<BookEntity> &book = m_bloc->state().book;
    if (!book)
        return;
    // Copied now because `book` refers to the bloc's state, which may change while the sheet is
    // open.
    const int bookId = book->bookId;
    // The page can be destroyed before the sheet answers; the pointer then reads null and the
    // answer is dropped.
    QPointer<BookDetailPage> self(this);
    showInterestSheet(this, [self, bookId](std::optional<InterestDraft> draft) {
        if (!self || !draft)
            return;
        // The sign-in is checked when the draft comes back, not when the sheet opens. A signed-out
        // user is sent towards the listing's route and the draft is not submitted.
        if (!self->isSignedIn()) {
            openAuthedRoute(self, bookLocation(bookId));
            return;
        }
        self->m_bloc->add(
            BookDetailExpressInterestRequested{{bookId, draft->message.trimmed(), typedNumber(draft->offer)}});
    });
}

// Waits for the edit form's route to finish and reloads the listing if it was saved. The id is
// taken before the wait, so the reload concerns the listing that was edited.
QCoro::Task<> BookDetailPage::editListing()
{
    QPointer<BookDetailPage> self(this);
    const int id = bookId();
    const QString location = bookEditLocation(id);
    // The result's type is compared below because QVariant::toBool would also read the number 1 or
    // a text such as "saved" as true.
    const QVariant result = co_await openAuthedRoute(this, location);
    // The page may be gone after the wait, and `m_bloc` with it, so no member may be touched
    // before this check.
    if (!self)
        co_return;
    // Only a form that saved says true; anything else leaves the page as is.
    if (result.metaType() == QMetaType::fromType<bool>() && result.toBool())
        m_bloc->add(BookDetailLoadRequested{id});
}

void BookDetailPage::push(const QString &location)
{
    // Without a router above the page the request is ignored.
    if (AppRouter *router = AppRouter::of(this))
        router->push(location);
}

} // namespace kiru

#include "moc_book_detail_page.cpp"
