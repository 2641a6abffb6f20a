#include "features/books/presentation/pages/book_detail_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/platform/url_launcher.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/utils/public_urls.h"
#include "core/utils/text_format.h"
#include "core/utils/value_text.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/brand/brand_gold_rule.h"
#include "core/widgets/brand/share_target_button.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/books/presentation/states/book_detail_bloc.h"
#include "features/books/presentation/widgets/book_detail_badges.h"
#include "features/books/presentation/widgets/book_photo_gallery.h"
#include "features/books/presentation/widgets/interest_sheet.h"
#include "features/books/presentation/widgets/seller_card.h"
#include "features/books/presentation/widgets/seller_other_books.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr char16_t kShareGlyph = 0xF1E0;
constexpr char16_t kVerifiedGlyph = 0xF058;
constexpr char16_t kTagGlyph = 0xF02B;
constexpr char16_t kLanguageGlyph = 0xF1AB;
constexpr char16_t kCalendarGlyph = 0xF073;
constexpr char16_t kPlaceGlyph = 0xF041;
// The content column stays readable on a wide window.
constexpr int kContentMaxWidth = 760;

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, bodyStyle(16, QFont::Bold, color(kInk)));
    return label;
}

// A URI query component: percent-encoded, spaces as "+".
QString queryComponent(const QString &text)
{
    return encodeUriComponent(text).replace(QLatin1String("%20"), QLatin1String("+"));
}

QWidget *statusBanner(const QString &status)
{
    auto *banner = new QLabel(QStringLiteral("Status: ") + status);
    banner->setObjectName(QStringLiteral("bookStatusBanner"));
    banner->setTextFormat(Qt::PlainText);
    banner->setAlignment(Qt::AlignCenter);
    banner->setWordWrap(true);
    applyTextStyle(banner, bodyStyle(13.5, QFont::DemiBold, color(kDeepNavy)));
    banner->setStyleSheet(QStringLiteral("QLabel#bookStatusBanner { background: %1; padding: 10px 16px; }")
                              .arg(withOpacity(kAmber, 0.22).name(QColor::HexArgb)));
    return banner;
}

QWidget *priceRow(const BookEntity &book)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *price = new QLabel(formatPriceDisplay(book.price, book.isNegotiable));
    price->setObjectName(QStringLiteral("bookPrice"));
    price->setTextFormat(Qt::PlainText);
    applyTextStyle(price, bodyStyle(24, QFont::Bold, color(kNavy)));
    layout->addWidget(price);
    // With no price the price text itself already reads "Negotiable".
    if (book.isNegotiable && book.price > 0) {
        auto *chip = new CategoryBadge(QStringLiteral("Negotiable"), color(kAmber), color(kDeepNavy), false);
        chip->setObjectName(QStringLiteral("bookNegotiable"));
        layout->addWidget(chip, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return row;
}

QWidget *facts(const BookEntity &book)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("bookFacts"));
    auto *flow = new FlowLayout(box, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QString condition = book.conditionLabel();
    if (!condition.isEmpty())
        flow->addWidget(new MetaChip(kVerifiedGlyph, condition, true));
    if (hasText(book.category))
        flow->addWidget(new MetaChip(kTagGlyph, *book.category, false));
    if (hasText(book.language))
        flow->addWidget(new MetaChip(kLanguageGlyph, *book.language, false));
    if (hasText(book.edition))
        flow->addWidget(new MetaChip(AppFonts::Glyph::kBook, *book.edition, false));
    if (book.publicationYear)
        flow->addWidget(new MetaChip(kCalendarGlyph, QString::number(*book.publicationYear), false));
    if (hasText(book.locationCity)) {
        QString place = *book.locationCity;
        if (hasText(book.locationArea))
            place += QStringLiteral(", ") + *book.locationArea;
        flow->addWidget(new MetaChip(kPlaceGlyph, place, false));
    }
    return box;
}

QWidget *description(const BookEntity &book)
{
    const bool blank = !book.description || book.description->trimmed().isEmpty();
    auto *text = new QLabel(blank ? QStringLiteral("No description provided.") : *book.description);
    text->setObjectName(QStringLiteral("bookDescription"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyTextStyle(text, openSansBody(blank ? color(kGrey) : color(kInk)).withSize(14));
    return text;
}

} // namespace

QUrl BookDetailPage::callUrl(const QString &phone)
{
    return QUrl(QStringLiteral("tel:") + encodeUriComponent(phone), QUrl::StrictMode);
}

QUrl BookDetailPage::smsUrl(const QString &phone, const QString &title)
{
    const QString body = QStringLiteral("Hi, I'm interested in \"") + title + QStringLiteral("\" on KiruBooks.");
    return QUrl(QStringLiteral("sms:") + encodeUriComponent(phone) + QStringLiteral("?body=") + queryComponent(body),
                QUrl::StrictMode);
}

BookDetailPage::BookDetailPage(int id, QWidget *parent)
    : QWidget(parent), m_id(id), m_bloc(appServices().get<BookDetailBloc>()), m_auth(appServices().get<AuthBloc>()),
      m_screens(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("bookDetailPage"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, color(kPageBackground));
    setPalette(background);

    connect(m_bloc.get(), &StateHolder::stateChanged, this, &BookDetailPage::render);
    // The seller card and the owner's tools follow the sign-in.
    connect(m_auth.get(), &StateHolder::stateChanged, this, &BookDetailPage::render);
    m_bloc->add(BookDetailLoadRequested{m_id});
    render();
}

BookDetailPage::~BookDetailPage()
{
    m_bloc->close();
}

bool BookDetailPage::isSignedIn() const
{
    return m_auth->state().status == AuthStatus::Authenticated;
}

bool BookDetailPage::isOwner(const BookEntity &book) const
{
    const auto &user = m_auth->state().user;
    return user && book.sellerId && user->userId == *book.sellerId;
}

void BookDetailPage::render()
{
    const BookDetailState &state = m_bloc->state();
    if (state.status == BooksStatus::Initial || state.status == BooksStatus::Loading)
        renderLoading();
    else if (state.status == BooksStatus::Failure || !state.book)
        renderFailure(state.errorMessage.value_or(QStringLiteral("Book not found")));
    else
        renderLoaded(*state.book);
    if (m_otherBooks)
        m_otherBooks->setListings(state.relatedLoading, state.relatedBooks);
    reactToInterest(state);
}

void BookDetailPage::renderLoading()
{
    if (m_screen == Screen::Loading)
        return;
    m_screen = Screen::Loading;
    m_shownBook.reset();
    showScreen(new LoadingView(LoadingVariant::cards));
}

void BookDetailPage::renderFailure(const QString &message)
{
    if (m_screen == Screen::Failure) {
        m_current->findChild<ErrorView *>()->setMessage(message);
        return;
    }
    m_screen = Screen::Failure;
    m_shownBook.reset();
    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar(false));
    column->addWidget(new ErrorView(message, [this] { m_bloc->add(BookDetailLoadRequested{m_id}); }), 1);
    showScreen(screen);
}

void BookDetailPage::renderLoaded(const BookEntity &book)
{
    const bool signedIn = isSignedIn();
    const bool owner = isOwner(book);
    if (m_screen == Screen::Loaded && m_shownBook == book && m_shownSignedIn == signedIn && m_shownOwner == owner)
        return;
    m_screen = Screen::Loaded;
    m_shownBook = book;
    m_shownSignedIn = signedIn;
    m_shownOwner = owner;

    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar(true));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("bookDetailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    QWidget *content = buildContent(book);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    showScreen(screen);
}

void BookDetailPage::showScreen(QWidget *screen)
{
    if (m_current)
        m_current->deleteLater();
    m_current = screen;
    m_screens->addWidget(screen);
    m_screens->setCurrentWidget(screen);
}

KiruAppBar *BookDetailPage::appBar(bool withShare)
{
    auto *bar = new KiruAppBar(QStringLiteral("Book details"));
    bar->setTitleStyle(playfairAppBarTitle());
    const AppRouter *router = AppRouter::of(this);
    bar->setShowsBack(router && router->canPop());
    if (withShare) {
        auto *share = new QToolButton;
        share->setObjectName(QStringLiteral("bookShare"));
        share->setToolTip(QStringLiteral("Share"));
        share->setAccessibleName(QStringLiteral("Share"));
        share->setIcon(AppIcons::glyphIcon(kShareGlyph, 18, Qt::white));
        share->setIconSize(QSize(18, 18));
        share->setFixedSize(40, 40);
        share->setAutoRaise(true);
        share->setCursor(Qt::PointingHandCursor);
        connect(share, &QToolButton::clicked, this, &BookDetailPage::share);
        bar->addAction(share);
    }
    return bar;
}

QWidget *BookDetailPage::buildContent(const BookEntity &book)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("bookDetailContent"));
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (book.status && *book.status != QLatin1String("available"))
        outer->addWidget(statusBanner(*book.status));

    auto *centred = new QHBoxLayout;
    auto *bodyBox = new QWidget;
    bodyBox->setMaximumWidth(kContentMaxWidth);
    auto *body = new QVBoxLayout(bodyBox);
    body->setContentsMargins(20, 20, 20, 0);
    body->setSpacing(0);
    centred->addStretch();
    centred->addWidget(bodyBox, 100);
    centred->addStretch();
    outer->addLayout(centred);

    QStringList photos = book.images;
    if (photos.isEmpty() && book.coverUrl)
        photos.append(*book.coverUrl);
    m_gallery = new BookPhotoGallery(photos, book.bookId, book.category.value_or(QString()), book.isRare);
    body->addWidget(m_gallery);
    body->addSpacing(18);

    auto *title = new QLabel(book.title);
    title->setObjectName(QStringLiteral("bookTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyTextStyle(title, playfairTitle(28, color(kInk)));
    body->addWidget(title);

    if (hasText(book.authorName)) {
        auto *author = new AuthorLink;
        author->setObjectName(QStringLiteral("bookAuthor"));
        author->setPrefix(book.authorIsTranslator ? BookEntity::translatorPrefix() : QStringLiteral("by "));
        author->setAuthor(book.authorName, book.authorId);
        author->setVerifiedKind(book.verificationBadge);
        body->addSpacing(6);
        body->addWidget(author, 0, Qt::AlignLeft);
    }
    body->addSpacing(12);
    body->addWidget(new BrandGoldRule(44), 0, Qt::AlignLeft);
    body->addSpacing(14);
    body->addWidget(priceRow(book));
    body->addSpacing(14);
    body->addWidget(facts(book));

    body->addSpacing(24);
    body->addWidget(heading(QStringLiteral("Description")));
    body->addSpacing(8);
    body->addWidget(description(book));

    body->addSpacing(24);
    body->addWidget(heading(QStringLiteral("Seller")));
    body->addSpacing(10);
    SellerCardActions actions;
    const int sellerId = book.sellerId.value_or(0);
    const QString phone = book.sellerPhone.value_or(QString());
    const QString bookTitle = book.title;
    actions.openProfile = [this, sellerId] { openPublicUserProfile(this, sellerId); };
    actions.call = [this, phone] { launch(callUrl(phone)); };
    actions.sendSms = [this, phone, bookTitle] { launch(smsUrl(phone, bookTitle)); };
    actions.expressInterest = [this] { expressInterest(); };
    actions.signIn = [this] {
        push(QStringLiteral("/login?next=") + encodeUriComponent(QStringLiteral("/books/%1").arg(m_id)));
    };
    body->addWidget(new SellerCard(book, m_shownSignedIn, m_shownOwner, actions));

    body->addSpacing(24);
    body->addWidget(heading(QStringLiteral("Share")));
    body->addSpacing(10);
    auto *shareRow = new QHBoxLayout;
    shareRow->setSpacing(18);
    const QString pageUrl = bookPublicUrl(book.bookId);
    const auto shareButton = [&](ShareTarget target, const QString &name, std::function<void()> onClick) {
        auto *button = new ShareTargetButton(target);
        button->setObjectName(name);
        connect(button, &QAbstractButton::clicked, this, std::move(onClick));
        shareRow->addWidget(button);
    };
    shareButton(ShareTarget::whatsapp, QStringLiteral("shareWhatsapp"), [this] { share(); });
    shareButton(ShareTarget::telegram, QStringLiteral("shareTelegram"),
                [this, pageUrl, bookTitle] { launch(QUrl(telegramShareUrl(pageUrl, bookTitle))); });
    shareButton(ShareTarget::facebook, QStringLiteral("shareFacebook"),
                [this, pageUrl] { launch(QUrl(facebookShareUrl(pageUrl))); });
    shareButton(ShareTarget::copyLink, QStringLiteral("shareCopyLink"), [this] { copyLink(); });
    shareRow->addStretch();
    body->addLayout(shareRow);

    body->addSpacing(24);
    body->addWidget(buildActions(book));

    if (sellerId > 0) {
        body->addSpacing(28);
        body->addWidget(heading(QStringLiteral("More from this seller")));
        body->addSpacing(12);
        m_otherBooks = new SellerOtherBooks([this](int bookId) { openBook(bookId); });
        body->addWidget(m_otherBooks);
    }
    body->addSpacing(shellScrollBottomPadding(ViewInsets::of(this), 16));
    outer->addStretch();
    return content;
}

QWidget *BookDetailPage::buildActions(const BookEntity &book)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const auto button = [&](const QString &label, const QString &name, bool outlined) {
        auto *b = new CustomButton(label, outlined);
        b->setObjectName(name);
        column->addWidget(b);
        return b;
    };
    if (m_shownOwner) {
        connect(button(QStringLiteral("Edit listing"), QStringLiteral("bookEdit"), false), &QPushButton::clicked, this,
                [this] { editListing(); });
        const int bookId = book.bookId;
        connect(button(QStringLiteral("View interested buyers"), QStringLiteral("bookBuyers"), true),
                &QPushButton::clicked, this,
                [this, bookId] { openAuthedRoute(this, QStringLiteral("/books/buyers?book_id=%1").arg(bookId)); });
    } else {
        connect(button(QStringLiteral("Message seller"), QStringLiteral("bookMessageSeller"), true),
                &QPushButton::clicked, this, &BookDetailPage::messageSeller);
    }
    return box;
}

void BookDetailPage::reactToInterest(const BookDetailState &state)
{
    const InterestStatus previous = std::exchange(m_interestStatus, state.interestStatus);
    const bool answered =
        state.interestStatus == InterestStatus::Success || state.interestStatus == InterestStatus::Failure;
    if (previous != state.interestStatus && answered && state.interestMessage)
        showSnackBar(this, *state.interestMessage);
}

void BookDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_screen == Screen::Loaded || m_screen == Screen::Failure) {
        const AppRouter *router = AppRouter::of(this);
        if (auto *bar = m_current->findChild<KiruAppBar *>())
            bar->setShowsBack(router && router->canPop());
    }
}

void BookDetailPage::share()
{
    const std::optional<BookEntity> &book = m_bloc->state().book;
    if (!book)
        return;
    launch(QUrl(whatsappShareUrl(book->title + QStringLiteral(" — ") + bookPublicUrl(book->bookId))));
}

void BookDetailPage::copyLink()
{
    const int bookId = m_bloc->state().book ? m_bloc->state().book->bookId : m_id;
    QGuiApplication::clipboard()->setText(bookPublicUrl(bookId));
    showSnackBar(this, QStringLiteral("Link copied"), 4000);
}

void BookDetailPage::launch(const QUrl &url)
{
    bool opened = false;
    try {
        opened = appServices().get<UrlLauncher>()->openUrl(url);
    } catch (const std::exception &) {
        logSwallowed(lcPlatform, "could not open a contact address");
        opened = false;
    }
    if (!opened)
        showSnackBar(this, QStringLiteral("Could not open ") + url.scheme());
}

void BookDetailPage::messageSeller()
{
    const std::optional<BookEntity> &book = m_bloc->state().book;
    const int sellerId = book ? book->sellerId.value_or(0) : 0;
    if (sellerId < 1) {
        showSnackBar(this, QStringLiteral("Seller messaging is unavailable for this listing"), 4000);
        return;
    }
    openAuthedRoute(this, QStringLiteral("/messages/%1?book_id=%2").arg(sellerId).arg(book->bookId));
}

void BookDetailPage::expressInterest()
{
    const std::optional<BookEntity> &book = m_bloc->state().book;
    if (!book)
        return;
    const int bookId = book->bookId;
    QPointer<BookDetailPage> self(this);
    showInterestSheet(this, [self, bookId](std::optional<InterestDraft> draft) {
        if (!self || !draft)
            return;
        if (!self->isSignedIn()) {
            openAuthedRoute(self, QStringLiteral("/books/%1").arg(bookId));
            return;
        }
        self->m_bloc->add(
            BookDetailExpressInterestRequested{{bookId, draft->message.trimmed(), typedNumber(draft->offer)}});
    });
}

QCoro::Task<> BookDetailPage::editListing()
{
    QPointer<BookDetailPage> self(this);
    const int bookId = m_bloc->state().book ? m_bloc->state().book->bookId : m_id;
    const QString location = QStringLiteral("/books/sell?edit=%1").arg(bookId);
    const QVariant result = co_await openAuthedRoute(this, location);
    if (!self)
        co_return;
    // Only a form that saved says true; anything else leaves the page as is.
    if (result.metaType() == QMetaType::fromType<bool>() && result.toBool())
        m_bloc->add(BookDetailLoadRequested{bookId});
}

void BookDetailPage::openBook(int bookId)
{
    push(QStringLiteral("/books/%1").arg(bookId));
}

void BookDetailPage::push(const QString &location)
{
    if (AppRouter *router = AppRouter::of(this))
        router->push(location);
}

} // namespace kiru
