/*
 * Builds the whole detail page of one listing in the constructor, from the status banner down to
 * the seller's other books. The free functions make the plain blocks, and the two build methods
 * make the share and action rows. The page does no work of its own on a click: it emits a signal,
 * sometimes with a ready URL, and leaves the rest to its listener. The listing is read once, so a
 * changed listing needs a new widget.
 */
#include "features/books/presentation/widgets/book_detail_content.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/brand/brand_gold_rule.h"
#include "core/widgets/brand/share_target_button.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/custom_button.h"
#include "features/books/presentation/cards/book_detail_addresses.h"
#include "features/books/presentation/widgets/book_detail_badges.h"
#include "features/books/presentation/widgets/book_photo_gallery.h"
#include "features/books/presentation/widgets/seller_card.h"
#include "features/books/presentation/widgets/seller_other_books.h"

namespace kiru {

namespace {

using namespace AppColors;

// A missing text and an empty one are treated alike. The test also makes it valid to dereference
// the optional afterwards.
bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, bodyStyle(TextSize::kHeading, QFont::Bold, color(kInk)));
    return label;
}

QWidget *statusBanner(const QString &status)
{
    auto *banner = new QLabel(QStringLiteral("Status: ") + status);
    banner->setObjectName(QStringLiteral("bookStatusBanner"));
    banner->setTextFormat(Qt::PlainText);
    banner->setAlignment(Qt::AlignCenter);
    banner->setWordWrap(true);
    applyTextStyle(banner, bodyStyle(13.5, QFont::DemiBold, color(kDeepNavy)));
    // The selector keeps the style to this label by its object name, and the colour is written
    // with alpha so that the 22% tint survives.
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
    applyTextStyle(price, bodyStyle(TextSize::kHeadline, QFont::Bold, color(kNavy)));
    layout->addWidget(price);
    // With no price the price text itself already reads "Negotiable".
    if (book.isNegotiable && isShownPrice(book.price)) {
        auto *chip = new CategoryBadge(QStringLiteral("Negotiable"), color(kAmber), color(kDeepNavy), false);
        chip->setObjectName(QStringLiteral("bookNegotiable"));
        // Centred vertically, so the badge keeps its own height beside the larger price text.
        layout->addWidget(chip, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return row;
}

// Makes one chip for each fact the listing has, in a fixed order and wrapping when the row is
// full. A listing with none of them gives an empty box. The condition is the one accented chip.
QWidget *facts(const BookEntity &book)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("bookFacts"));
    auto *flow = new FlowLayout(box, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QString condition = book.conditionLabel();
    if (!condition.isEmpty())
        flow->addWidget(new MetaChip(Glyph::kCheckCircle, condition, true));
    if (hasText(book.category))
        flow->addWidget(new MetaChip(Glyph::kTag, *book.category, false));
    if (hasText(book.language))
        flow->addWidget(new MetaChip(Glyph::kLanguage, *book.language, false));
    if (hasText(book.edition))
        flow->addWidget(new MetaChip(Glyph::kBook, *book.edition, false));
    if (book.publicationYear)
        flow->addWidget(new MetaChip(Glyph::kCalendar, QString::number(*book.publicationYear), false));
    if (hasText(book.locationCity)) {
        // The area only follows a city, as in "City, Area"; an area without a city is not shown.
        QString place = *book.locationCity;
        if (hasText(book.locationArea))
            place += QStringLiteral(", ") + *book.locationArea;
        flow->addWidget(new MetaChip(Glyph::kMapMarker, place, false));
    }
    return box;
}

QWidget *description(const BookEntity &book)
{
    // Text of nothing but spaces counts as blank and gets the grey placeholder. Other text is
    // shown as it is, untrimmed. The null test must come first, as the second half dereferences
    // the optional.
    const bool blank = !book.description || book.description->trimmed().isEmpty();
    auto *text = new QLabel(blank ? QStringLiteral("No description provided.") : *book.description);
    text->setObjectName(QStringLiteral("bookDescription"));
    // Plain text keeps markup typed into a description from being rendered; it is shown literally.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyTextStyle(text, openSansBody(blank ? color(kGrey) : color(kInk)).withSize(TextSize::kBody));
    return text;
}

} // namespace

// Adds the sections from top to bottom, so the order of the calls is the order on the page. A
// given related widget gets a new parent when it is added and is then deleted with the page; null
// leaves out both the widget and its gap.
BookDetailContent::BookDetailContent(const BookEntity &book, bool signedIn, bool isOwner, QWidget *related,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bookDetailContent"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The match is exact: any other status text, even one differing only in case, shows the
    // banner. A listing without a status shows none.
    if (book.status && *book.status != QLatin1String("available"))
        outer->addWidget(statusBanner(*book.status));

    auto *bodyBox = new QWidget;
    bodyBox->setObjectName(QStringLiteral("bookDetailBody"));
    auto *body = new QVBoxLayout(bodyBox);
    // The bottom margin is 0 because the space below the last section is added at the end, from
    // the shell's insets.
    body->setContentsMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, 0);
    body->setSpacing(0);
    outer->addWidget(bodyBox);

    // The cover stands in only when the listing has no images; otherwise it is not added, so it
    // cannot appear twice through this code.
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
    applyTextStyle(title, playfairTitle(TextSize::kDisplay, color(kInk)));
    body->addWidget(title);

    // Without an author name the line and its 6 px gap are both left out, and the gold rule
    // follows the title directly.
    if (hasText(book.authorName)) {
        auto *author = new AuthorLink;
        author->setObjectName(QStringLiteral("bookAuthor"));
        author->setPrefix(book.authorIsTranslator ? BookEntity::translatorPrefix() : QStringLiteral("by "));
        author->setAuthor(book.authorName, book.authorId);
        author->setVerifiedKind(book.verificationBadge);
        body->addSpacing(6);
        body->addWidget(author, 0, Qt::AlignLeft);
    }
    body->addSpacing(Spacing::kMd);
    body->addWidget(new BrandGoldRule(44), 0, Qt::AlignLeft);
    body->addSpacing(14);
    body->addWidget(priceRow(book));
    body->addSpacing(14);
    body->addWidget(facts(book));

    body->addSpacing(Spacing::k2xl);
    body->addWidget(heading(QStringLiteral("Description")));
    body->addSpacing(Spacing::kSm);
    body->addWidget(description(book));

    if (related) {
        body->addSpacing(Spacing::k2xl);
        body->addWidget(related);
    }

    body->addSpacing(Spacing::k2xl);
    body->addWidget(heading(QStringLiteral("Seller")));
    body->addSpacing(10);
    SellerCardActions actions;
    // 0 stands for a listing without a seller id; the section with the seller's other books is
    // skipped for it.
    const int sellerId = book.sellerId.value_or(0);
    const QString phone = book.sellerPhone.value_or(QString());
    const QString bookTitle = book.title;
    // The callbacks run long after the constructor, so they hold copies of the id, phone and
    // title. Capturing the book parameter by reference could leave them with a dangling one.
    actions.openProfile = [this, sellerId] { Q_EMIT sellerProfileRequested(sellerId); };
    // The URL is built at the click, from a phone text that is empty when the listing has none.
    actions.call = [this, phone] { Q_EMIT launchRequested(sellerCallUrl(phone)); };
    actions.sendSms = [this, phone, bookTitle] { Q_EMIT launchRequested(sellerSmsUrl(phone, bookTitle)); };
    actions.expressInterest = [this] { Q_EMIT interestRequested(); };
    actions.signIn = [this] { Q_EMIT signInRequested(); };
    body->addWidget(new SellerCard(book, signedIn, isOwner, actions));

    body->addSpacing(Spacing::k2xl);
    body->addWidget(heading(QStringLiteral("Share")));
    body->addSpacing(10);
    body->addWidget(buildShareRow(book));

    body->addSpacing(Spacing::k2xl);
    body->addWidget(buildActions(isOwner));

    // m_otherBooks is assigned only in this branch, so a page without a valid seller id has no
    // such list to fill.
    if (sellerId > 0) {
        body->addSpacing(28);
        body->addWidget(heading(QStringLiteral("More from this seller")));
        body->addSpacing(Spacing::kMd);
        // A tapped book is passed on as a signal with its id; this page does not open it itself.
        m_otherBooks = new SellerOtherBooks([this](int bookId) { Q_EMIT bookRequested(bookId); });
        body->addWidget(m_otherBooks);
    }
    body->addSpacing(shellScrollBottomPadding(ViewInsets::of(this), 16));
    // Takes up spare height, so that a short page keeps its sections at the top instead of
    // spreading them out.
    outer->addStretch();
}

BookPhotoGallery *BookDetailContent::gallery() const
{
    return m_gallery;
}

// Callers must allow for a page without this section: it is created only for a seller id above 0.
SellerOtherBooks *BookDetailContent::otherBooks() const
{
    return m_otherBooks;
}

QWidget *BookDetailContent::buildShareRow(const BookEntity &book)
{
    // Four labelled buttons need about 330 px: a narrower window wraps them
    // rather than pushing the page past its right edge.
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("bookShareRow"));
    auto *shareRow = new FlowLayout(box, 18, 12);
    // Copied for the click handlers, which outlive this call and its reference to the book.
    const int bookId = book.bookId;
    const QString bookTitle = book.title;
    // Creates, names, connects and adds one button. It captures locals by reference, which works
    // because it is only called inside this method; the handlers it stores capture by value.
    const auto shareButton = [&](ShareTarget target, const QString &name, std::function<void()> onClick) {
        auto *button = new ShareTargetButton(target);
        button->setObjectName(name);
        connect(button, &QAbstractButton::clicked, this, std::move(onClick));
        shareRow->addWidget(button);
    };
    // WhatsApp and copy link emit signals without an address, so the listener prepares the
    // content. Telegram and Facebook emit a finished URL to launch.
    shareButton(ShareTarget::whatsapp, QStringLiteral("shareWhatsapp"), [this] { Q_EMIT shareRequested(); });
    shareButton(ShareTarget::telegram, QStringLiteral("shareTelegram"),
                [this, bookId, bookTitle] { Q_EMIT launchRequested(bookTelegramShareUrl(bookId, bookTitle)); });
    shareButton(ShareTarget::facebook, QStringLiteral("shareFacebook"),
                [this, bookId] { Q_EMIT launchRequested(bookFacebookShareUrl(bookId)); });
    shareButton(ShareTarget::copyLink, QStringLiteral("shareCopyLink"), [this] { Q_EMIT copyLinkRequested(); });
    return box;
}

QWidget *BookDetailContent::buildActions(bool isOwner)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Returns the button so that the caller can connect it in the same statement; the layout has
    // already made it a child of the box.
    const auto button = [&](const QString &label, const QString &name, bool outlined) {
        auto *b = new CustomButton(label, outlined);
        b->setObjectName(name);
        column->addWidget(b);
        return b;
    };
    // An owner gets editing and the list of buyers, anyone else only the message button. The
    // choice is made once, so a change of owner or sign-in needs a new page.
    if (isOwner) {
        connect(button(QStringLiteral("Edit listing"), QStringLiteral("bookEdit"), false), &QPushButton::clicked, this,
                &BookDetailContent::editRequested);
        connect(button(QStringLiteral("View interested buyers"), QStringLiteral("bookBuyers"), true),
                &QPushButton::clicked, this, &BookDetailContent::buyersRequested);
    } else {
        connect(button(QStringLiteral("Message seller"), QStringLiteral("bookMessageSeller"), true),
                &QPushButton::clicked, this, &BookDetailContent::messageSellerRequested);
    }
    return box;
}

} // namespace kiru

#include "moc_book_detail_content.cpp"
