/*
 * Builds a scrolling page that invites authors to sell their books: a banner, a card of actions,
 * the benefits and the numbered steps to start. The constructor stacks the sections from top to
 * bottom, and the helpers of the unnamed namespace make the repeated pieces so that they look
 * alike. The content is fixed once built; what remains at run time is painting the banner and the
 * clicks wired in buildActions(). Those open a route by its path or push a page made by a factory
 * held in m_authorPages.
 */
#include "features/catalog/presentation/widgets/shop_from_authors_registration_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/navigation_helpers.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/forms/form_frames.h"
#include "features/catalog/presentation/widgets/catalog_list_row.h"

namespace kiru {

namespace {

// The banner's icon box and the benefits' have the same size but separate constants, so one can
// change without the other.
constexpr int kHubIconBox = 44;
constexpr int kBenefitIconBox = 44;
constexpr int kStepCircle = 32;
constexpr int kHubButtonHeight = 48;

// The navy banner, painted with its gradient and rounded corners.
class AuthorHubBanner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Paints only the background; the labels and chips are child widgets and are drawn on top of
    // it. The area outside the rounded corners is left unpainted, so the page shows through there.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from corner to corner of the current rectangle and is made anew at
        // each paint, so it follows a resize.
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, AppColors::color(AppColors::kNavy));
        gradient.setColorAt(1, AppColors::color(AppColors::kHeroBlue));
        // Without this the painter's default pen would draw a thin dark outline around the banner.
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// A rounded square holding an icon (the banner's book, a benefit's glyph).
QLabel *iconBox(char16_t glyph, int iconSize, const QColor &iconColor, const QColor &fill, int box)
{
    auto *label = new QLabel;
    label->setFixedSize(box, box);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(AppIcons::glyphIcon(glyph, iconSize, iconColor).pixmap(iconSize));
    // HexArgb keeps the alpha of the fill: white at alpha 38 becomes "#26ffffff". The default form
    // of name() drops the alpha and would give a solid white box.
    label->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 10px; }").arg(fill.name(QColor::HexArgb)));
    return label;
}

// Takes its plain-text format and word wrap from catalogCardText(), and only makes the object name
// optional.
QLabel *hubText(const QString &text, const TextStyle &style, const QString &objectName = {})
{
    return catalogCardText(text, style, objectName);
}

// The style is a copy, so setting it to bold here does not affect other users of playfairTitle().
TextStyle hubHeadingStyle(qreal size, const QColor &color)
{
    TextStyle style = playfairTitle(size, color);
    style.weight = QFont::Bold;
    return style;
}

QWidget *featureChip(char16_t glyph, const QString &label)
{
    auto *chip = new QWidget;
    chip->setObjectName(QStringLiteral("authorHubChip"));
    // Lets the style sheet's background be painted behind this plain container widget.
    chip->setAttribute(Qt::WA_StyledBackground);
    // The selector names the chip, so its icon and label do not get a fill of their own. Alpha 38
    // of 255 is about 15 percent white, which lets the banner's gradient show through.
    chip->setStyleSheet(QStringLiteral("#authorHubChip { background: rgba(255, 255, 255, 38); border-radius: 14px; }"));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(Spacing::kMd, 6, Spacing::kMd, 6);
    row->setSpacing(6);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphIcon(glyph, 14, QColor(Qt::white)).pixmap(14));
    row->addWidget(icon);
    row->addWidget(hubText(label, bodyStyle(TextSize::kCaption, QFont::Medium, QColor(Qt::white))));
    return chip;
}

// Lays out an icon box beside a title and a description, inside a feature card. Unlike a catalogue
// row, the card is given no tap callback, as the tile only informs.
QWidget *benefitTile(char16_t glyph, const QString &title, const QString &description)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kMd);
    // Aligned to the top, so the icon stays level with the title when the description wraps onto
    // more lines.
    row->addWidget(iconBox(glyph, 24, AppColors::color(AppColors::kNavy),
                           AppColors::withOpacity(AppColors::kNavy, 0.08), kBenefitIconBox),
                   0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::kXs);
    texts->addWidget(hubText(title, hubHeadingStyle(TextSize::kEmphasis, AppColors::color(AppColors::kNavy))));
    texts->addWidget(
        hubText(description, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate))));
    row->addLayout(texts, 1);
    QWidget *card = featureCard(content);
    // Replaces the card's own margins with 6 above and below and none at the sides. This relies on
    // featureCard() returning a card that has a layout, as the pointer is used unchecked.
    card->layout()->setContentsMargins(0, 6, 0, 6);
    return card;
}

// The number is a text shown as it is given; nothing here counts the steps, so the caller keeps
// the numbers in line with the order of the tiles.
QWidget *stepTile(const QString &number, const QString &title, const QString &description)
{
    auto *tile = new QWidget;
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(0, Spacing::kSm, 0, Spacing::kSm);
    row->setSpacing(Spacing::kMd);
    auto *circle = new QLabel(number);
    circle->setTextFormat(Qt::PlainText);
    circle->setFixedSize(kStepCircle, kStepCircle);
    circle->setAlignment(Qt::AlignCenter);
    applyTextStyle(circle, bodyStyle(TextSize::kBody, QFont::Bold, QColor(Qt::white)));
    // A radius of half the side turns the square label into a circle: 32 / 2 = 16. The division is
    // between integers, so an odd size would be rounded down.
    circle->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                              .arg(AppColors::color(AppColors::kNavy).name())
                              .arg(kStepCircle / 2));
    row->addWidget(circle, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::kXs);
    texts->addWidget(hubText(title, bodyStyle(TextSize::kBody, QFont::Bold, AppColors::color(AppColors::kInk))));
    texts->addWidget(
        hubText(description, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate))));
    row->addLayout(texts, 1);
    return tile;
}

// The icon is drawn in a colour of its own and does not follow the variant, so the caller has to
// pass one that suits it: white on the primary button, navy on the outlined ones.
QPushButton *hubButton(const QString &label, char16_t glyph, const QString &variant, const QColor &iconColor,
                       const QString &objectName)
{
    auto *button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", variant);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(kHubButtonHeight);
    button->setIcon(AppIcons::glyphIcon(glyph, 16, iconColor));
    return button;
}

} // namespace

// The page factories are moved into the member, so anything that needs them later must read
// m_authorPages and not the parameter.
ShopFromAuthorsRegistrationTab::ShopFromAuthorsRegistrationTab(AuthorBookPages authorPages, QWidget *parent)
    : QWidget(parent), m_authorPages(std::move(authorPages))
{
    setObjectName(QStringLiteral("shopRegistrationTab"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The result holds both the scroll area and the column inside it. The scroll area goes into
    // the outer layout, while the sections are added to the column.
    ScrollColumn page = makeScrollColumn(QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::k2xl));
    page.scroll->setObjectName(QStringLiteral("shopRegistrationScroll"));
    page.column->setSpacing(Spacing::kMd);
    outer->addWidget(page.scroll);

    const TextStyle heading = hubHeadingStyle(TextSize::kTitle, AppColors::color(AppColors::kNavy));
    page.column->addWidget(buildBanner());
    // Comes on top of the column's regular spacing, so the gap before a new section is wider than
    // the one between its tiles.
    page.column->addSpacing(Spacing::kSm);
    page.column->addWidget(hubText(QStringLiteral("Author Actions"), heading));
    page.column->addWidget(buildActions());
    page.column->addSpacing(Spacing::kSm);
    page.column->addWidget(hubText(QStringLiteral("Why List Your Books on KiruBooks?"), heading));
    page.column->addWidget(
        benefitTile(Glyph::kUsers, QStringLiteral("Dedicated Reader Base"),
                    QStringLiteral("Directly reach thousands of active book lovers and collectors across Ethiopia.")));
    page.column->addWidget(
        benefitTile(Glyph::kPaperPlane, QStringLiteral("Presales & Pre-Orders"),
                    QStringLiteral("Gauge demand and raise printing funds before publishing your physical copies.")));
    page.column->addWidget(
        benefitTile(Glyph::kTruck, QStringLiteral("Hassle-Free Delivery"),
                    QStringLiteral("KiruBooks logistics handles doorstep delivery and payment collection for you.")));
    page.column->addSpacing(Spacing::kSm);
    page.column->addWidget(hubText(QStringLiteral("How to Get Started"), heading));
    page.column->addWidget(
        stepTile(QStringLiteral("1"), QStringLiteral("Submit Registration"),
                 QStringLiteral("Fill out the simple online author form with your bio and publishing history.")));
    page.column->addWidget(
        stepTile(QStringLiteral("2"), QStringLiteral("Verification"),
                 QStringLiteral("Our team verifies your author profile and activates your catalog features.")));
    page.column->addWidget(
        stepTile(QStringLiteral("3"), QStringLiteral("List & Start Selling"),
                 QStringLiteral("Add your books, set prices, and start receiving orders directly on the app!")));
    // Takes up the height left over in a tall window, so the sections stay packed at the top and
    // are not spread apart.
    page.column->addStretch();
}

// Stacks three parts over the painted gradient: the icon with the titles, the introduction and the
// chips. The texts use white or amber because the background is dark.
QWidget *ShopFromAuthorsRegistrationTab::buildBanner()
{
    auto *banner = new AuthorHubBanner;
    banner->setObjectName(QStringLiteral("authorHubBanner"));
    auto *column = new QVBoxLayout(banner);
    column->setContentsMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl);
    column->setSpacing(Spacing::kMd);
    auto *top = new QHBoxLayout;
    top->setSpacing(Spacing::kMd);
    // The translucent white fill depends on iconBox() keeping the alpha value; the gradient stays
    // visible behind the book.
    top->addWidget(iconBox(Glyph::kBook, 22, Qt::white, QColor(255, 255, 255, 38), kHubIconBox));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(Spacing::k2xs);
    titles->addWidget(hubText(QStringLiteral("KiruBooks Author Hub"), hubHeadingStyle(TextSize::kTitle, Qt::white),
                              QStringLiteral("authorHubTitle")));
    titles->addWidget(hubText(QStringLiteral("Publish & Sell Directly to Readers"),
                              bodyStyle(TextSize::kSmall, QFont::Medium, AppColors::color(AppColors::kAmber))));
    // The stretch gives the titles the width that the icon box leaves free.
    top->addLayout(titles, 1);
    column->addLayout(top);
    column->addWidget(hubText(QStringLiteral("Join Ethiopia's leading platform for self-published and established "
                                             "authors. Showcase your catalog, run presales, and get delivered "
                                             "nationwide."),
                              bodyStyle(TextSize::kBody, QFont::Normal, QColor(255, 255, 255, 230))));
    // The chips sit in a container of their own, because the flow layout has to place them
    // separately from the column's other rows.
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, Spacing::kSm, Spacing::kSm);
    flow->addWidget(featureChip(Glyph::kCertificate, QStringLiteral("Verified Badge")));
    flow->addWidget(featureChip(Glyph::kTruck, QStringLiteral("Nationwide Delivery")));
    flow->addWidget(featureChip(Glyph::kCreditCard, QStringLiteral("Telebirr / CBE")));
    column->addWidget(chips);
    return banner;
}

// Registration goes through openAuthedRoute() and the presale through appPush(), both with a path.
// The two buttons between them push pages that the factories create, so they depend on what the
// owner of the tab passed in.
QWidget *ShopFromAuthorsRegistrationTab::buildActions()
{
    // The box is made without content and gets its layout directly below. A widget holds one
    // layout at a time, so the box must come without one.
    QFrame *card = borderedBox(nullptr, QStringLiteral("authorActionsCard"), 12);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::kLg);
    column->setSpacing(Spacing::kMd);
    const QColor navy = AppColors::color(AppColors::kNavy);

    QPushButton *signUp = hubButton(QStringLiteral("Register as an Author"), Glyph::kIdBadge, QStringLiteral("primary"),
                                    Qt::white, QStringLiteral("authorHubRegister"));
    // The tab is the context of this connection and the ones below, so they end with it and the
    // captured pointer is not used afterwards.
    connect(signUp, &QPushButton::clicked, this, [this] { openAuthedRoute(this, QStringLiteral("/author/register")); });
    column->addWidget(signUp);

    auto *pair = new QHBoxLayout;
    pair->setSpacing(Spacing::kMd);
    QPushButton *catalog = hubButton(QStringLiteral("My Catalog"), Glyph::kBook, QStringLiteral("outlined"), navy,
                                     QStringLiteral("authorHubCatalog"));
    connect(catalog, &QPushButton::clicked, this, [this] {
        // The factory may be unset, and then the click does nothing. It is called at each click,
        // not when the tab is built, so no page is made before it is asked for.
        if (m_authorPages.myBooks)
            appPushPage(this, m_authorPages.myBooks());
    });
    QPushButton *add = hubButton(QStringLiteral("Add Book"), Glyph::kPlus, QStringLiteral("outlined"), navy,
                                 QStringLiteral("authorHubAddBook"));
    connect(add, &QPushButton::clicked, this, [this] {
        // Guarded like the catalogue button. The factory takes an optional argument, and this tab
        // has no value to give it.
        if (m_authorPages.form)
            appPushPage(this, m_authorPages.form(std::nullopt));
    });
    // Equal stretch factors share the row evenly: 312 pixels with a gap of 12 would leave 150 for
    // each button, as long as both labels fit.
    pair->addWidget(catalog, 1);
    pair->addWidget(add, 1);
    column->addLayout(pair);

    QPushButton *presale =
        hubButton(QStringLiteral("Create Book Presale Campaign"), Glyph::kBullhorn, QStringLiteral("text"),
                  AppColors::color(AppColors::kAmber), QStringLiteral("authorHubPresale"));
    // Sets the colour of the label for this one button by its object name. The icon is not
    // affected and keeps the amber passed to hubButton().
    presale->setStyleSheet(QStringLiteral("QPushButton#authorHubPresale { color: %1; }")
                               .arg(AppColors::color(AppColors::kEventDeepOrange).name()));
    connect(presale, &QPushButton::clicked, this, [this] { appPush(this, QStringLiteral("/presales/create")); });
    column->addWidget(presale);
    return card;
}

} // namespace kiru

#include "moc_shop_from_authors_registration_tab.cpp"
