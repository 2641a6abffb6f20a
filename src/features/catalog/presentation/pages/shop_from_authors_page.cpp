/*
 * Places two tabs under one app bar: a marketplace of author books and a registration view for
 * authors. The marketplace is a general catalogue list page driven by a config, whose callbacks
 * lead back to the static helpers here for the card's label, the filter price and the detail page
 * opened by a tap. The tab bar drives a stack by index, so tabs and stacked pages must be added in
 * the same order. Both views are created up front and live as long as the page.
 */
#include "features/catalog/presentation/pages/shop_from_authors_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/navigation/app_router.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/catalog/presentation/widgets/author_avatar.h"
#include "features/catalog/presentation/widgets/shop_from_authors_registration_tab.h"

namespace kiru {

namespace {

constexpr int kShopBrowseButtonHeight = 48;

// Missing or blank text becomes a dash. Other text is returned as it came, including spaces at its
// ends.
QString shopFact(const std::optional<QString> &value)
{
    return value && !value->trimmed().isEmpty() ? *value : QStringLiteral("\u2014");
}

QPushButton *browseAuthorListingsButton(const QString &authorName)
{
    auto *button = new QPushButton(QStringLiteral("Browse marketplace listings"));
    button->setObjectName(QStringLiteral("shopBrowseListings"));
    button->setProperty("kiruVariant", QStringLiteral("primary"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(kShopBrowseButtonHeight);
    button->setIcon(AppIcons::glyphIcon(Glyph::kShoppingBasket, 16, QColor(Qt::white)));
    // The button is also the connection's context and the widget the navigation starts from, so
    // the handler cannot run after the button is gone. The name is captured by value.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, authorName] { appPush(button, booksByAuthorLocation(authorName)); });
    return button;
}

QTabBar *shopTabBar()
{
    auto *tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("shopFromAuthorsTabs"));
    // The tabs keep their own width instead of filling the bar, which lets the strip centre them.
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setDocumentMode(true);
    tabs->setCursor(Qt::PointingHandCursor);
    // An alpha of 0.72 * 255 = 183.6, rounded to 184.
    const QColor muted(255, 255, 255, qRound(0.72 * 255));
    tabs->addTab(AppIcons::glyphIcon(Glyph::kShoppingBasket, 16, QColor(Qt::white)), QStringLiteral("Marketplace"));
    tabs->addTab(AppIcons::glyphIcon(Glyph::kIdBadge, 16, QColor(Qt::white)), QStringLiteral("List Your Books"));
    tabs->setFont(bodyStyle(TextSize::kBody, QFont::DemiBold).font());
    // The muted colour is written with its alpha, as #b8ffffff, since a plain name would drop it
    // and make the text fully white. Unselected tabs carry a 3px border in the background colour,
    // so selecting a tab recolours the line without changing the tab's height.
    tabs->setStyleSheet(
        QStringLiteral(
            "QTabBar#shopFromAuthorsTabs { background: %1; }"
            " QTabBar#shopFromAuthorsTabs::tab { background: %1; color: %2; padding: 12px 16px; min-width: 160px;"
            " border: none; border-bottom: 3px solid %1; }"
            " QTabBar#shopFromAuthorsTabs::tab:selected { color: white; border-bottom-color: %3; }")
            .arg(AppColors::color(AppColors::kNavy).name(), muted.name(QColor::HexArgb),
                 AppColors::color(AppColors::kAmber).name()));
    return tabs;
}

} // namespace

QString ShopFromAuthorsPage::cardPrice(const CatalogItemEntity &row)
{
    // A row without a price still gets a label, so its card is never left blank there.
    return row.hasPrice() ? row.priceLabel() : QStringLiteral("Author");
}

CatalogListingDetail ShopFromAuthorsPage::detailOf(const CatalogItemEntity &row)
{
    CatalogListingDetail detail;
    detail.pageTitle = QStringLiteral("Author book");
    detail.item = row.raw;
    if (row.hasPrice())
        detail.price = row.priceLabel();
    detail.facts = {{QStringLiteral("Language"), shopFact(row.language())},
                    {QStringLiteral("Version"), shopFact(row.version())},
                    {QStringLiteral("Author"), shopFact(row.authorName())}};
    // Trimmed before the test, so a name of spaces gives no button and the listings are looked up
    // without stray spaces.
    const QString author = row.authorName().value_or(QString()).trimmed();
    if (!author.isEmpty())
        detail.actions = {browseAuthorListingsButton(author)};
    detail.connectedSection = new ConnectedContentSection(relatedContentOf(row));
    return detail;
}

ConnectedContentOptions ShopFromAuthorsPage::relatedContentOf(const CatalogItemEntity &row)
{
    ConnectedContentOptions options;
    options.sourceType = QStringLiteral("author_catalog");
    // The row's book_id as text, as an integer; none when it is no number.
    bool parsed = false;
    // The text "42" gives 42, while "4a" or empty text fails to parse. The flag is needed because
    // `toInt` returns 0 on failure, which would look like a real id.
    const int bookId = asText(row.raw.value(QLatin1String("book_id"))).toInt(&parsed);
    if (parsed)
        options.subjectId = bookId;
    return options;
}

// Describes the marketplace list: where its rows come from, its texts, the filters on offer and
// what a row does. It is static and its callbacks capture nothing, so the config does not depend
// on a living page.
CatalogListConfig ShopFromAuthorsPage::marketplaceConfig()
{
    CatalogListConfig config;
    config.title = QStringLiteral("Author books");
    config.action = QStringLiteral("shop_from_authors");
    config.path = QStringLiteral("/api/app-pages-api.php");
    config.grid = true;
    // The list sits inside this page, which already has an app bar of its own.
    config.embedded = true;
    config.emptyText = QStringLiteral("No books from verified authors yet");
    config.noMatchText = QStringLiteral("No author books match your filters");
    config.failureText = QStringLiteral("Could not load author books");
    config.emptyIcon = Glyph::kShoppingBasket;
    config.searchHint = QStringLiteral("Search author books...");
    config.filterFields.sort = true;
    config.filterFields.priceSort = true;
    config.filterFields.category = true;
    config.filterFields.price = true;
    config.filterFields.language = true;
    config.filterFields.rare = true;
    config.priceLabel = [](const CatalogItemEntity &row) -> std::optional<QString> { return cardPrice(row); };
    // A free or unpriced author book has no price: no range leaves it out.
    config.filterPrice = [](const CatalogItemEntity &row) -> std::optional<double> {
        // Unlike `CatalogVisibleRows::priceOf`, this does not fall back to max_price.
        return row.hasPrice() ? catalogNumber(row.price()) : std::nullopt;
    };
    config.onTap = [](QWidget *page, const CatalogItemEntity &row) {
        // The detail is built from the row at the moment of the tap, so no detail widgets exist
        // before one is opened.
        appPushPage(page, new CatalogListingDetailPage(detailOf(row)));
    };
    return config;
}

ShopFromAuthorsPage::ShopFromAuthorsPage(AuthorBookPages authorPages, QWidget *parent)
    : QWidget(parent), m_appBar(new KiruAppBar(QStringLiteral("Shop from authors"))), m_tabs(shopTabBar()),
      m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("shopFromAuthorsPage"));
    m_appBar->setTitleStyle(playfairAppBarTitle());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    // The tabs sit side by side in the middle of a navy strip.
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("shopFromAuthorsTabStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    // The rule names the strip's id, so it does not spread to the tab bar inside it.
    strip->setStyleSheet(
        QStringLiteral("#shopFromAuthorsTabStrip { background: %1; }").arg(AppColors::color(AppColors::kNavy).name()));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->addStretch();
    stripRow->addWidget(m_tabs);
    stripRow->addStretch();
    column->addWidget(strip);
    column->addWidget(m_stack, 1);

    m_marketplace = new CatalogAppListPage(marketplaceConfig(), m_stack);
    m_marketplace->setObjectName(QStringLiteral("shopMarketplaceTab"));
    m_registration = new ShopFromAuthorsRegistrationTab(std::move(authorPages), m_stack);
    // The order must match `shopTabBar`: index 0 is "Marketplace" and index 1 "List Your Books".
    // The connection below passes the index on unchanged, so swapping these two lines would show
    // the wrong view under each tab.
    m_stack->addWidget(m_marketplace);
    m_stack->addWidget(m_registration);
    // Each tab keeps its view (list, search and filter) while the other shows.
    connect(m_tabs, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
}

void ShopFromAuthorsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Looked up on each show and not in the constructor, because the router is found from the
    // page's place in the app and what can be popped may differ next time. Without a router there
    // is no back button.
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

void ShopFromAuthorsPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Paints the page's background itself, behind whatever the child widgets leave uncovered.
    painter.fillRect(rect(), AppColors::color(AppColors::kPageBackground));
}

} // namespace kiru

#include "moc_shop_from_authors_page.cpp"
