/*
 * Sets up the catalogue lists for presales, buyer requests, presale orders, the user's own
 * presales and the user's own PDFs. Each page is a static config() plus a constructor that hands
 * the result to CatalogAppListPage, which does the loading, filtering and drawing. What differs is
 * the action and API path, the filters offered, the create route and what a tap opens. The presale
 * pages receive functions that build the pages to open, and a tap does nothing when its function
 * is not set.
 */
#include "features/catalog/presentation/pages/catalog_list_pages.h"

#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/constants/listing_options.h"
#include "core/navigation/navigation_helpers.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/json_parse.h"
#include "core/utils/text_format.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/plain_tool_tip.h"

namespace kiru {

namespace {

const QString kCatalogPagesApi = QStringLiteral("/api/app-pages-api.php");
const QString kCatalogPresaleApi = QStringLiteral("/api/presale-api.php");

// A tap that opens the page of the row's campaign when its id is above 0
// (and the page is known).
std::function<void(QWidget *, const CatalogItemEntity &)> presaleIdTap(std::function<QWidget *(int)> open)
{
    // The function is moved into the closure because the tap happens long after the config was
    // built. The target page is created only once both tests pass, so a row with id 0 leaves no
    // unused widget behind.
    return [open = std::move(open)](QWidget *page, const CatalogItemEntity &row) {
        const int presaleId = asIntOr(row.raw.value(QLatin1String("presale_id")));
        if (presaleId > 0 && open)
            appPushPage(page, open(presaleId));
    };
}
constexpr int kBuyerActionGap = 10;
constexpr int kBuyerMainActionHeight = 48;

// Blanks alone count as missing and give a dash, but a real value is returned as it came, without
// trimming. Each fact row therefore has something to show.
QString shownFact(const std::optional<QString> &value)
{
    return value && !value->trimmed().isEmpty() ? *value : QStringLiteral("\u2014");
}

// The button serves as sender and as context, so the connection ends with it, and it is also
// passed to onPressed as the widget to navigate from. onPressed must be set, since it is called
// without a test. The icon colour is fixed here, so changing the variant property later would not
// recolour the icon.
QPushButton *buyerRequestButton(const QString &label, char16_t icon, const QString &variant,
                                std::function<void(QWidget *)> onPressed)
{
    auto *button = new QPushButton(label);
    button->setProperty("kiruVariant", variant);
    button->setCursor(Qt::PointingHandCursor);
    const QColor iconColor =
        variant == QLatin1String("primary") ? QColor(Qt::white) : AppColors::color(AppColors::kNavy);
    button->setIcon(AppIcons::glyphIcon(icon, 16, iconColor));
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, onPressed = std::move(onPressed)] { onPressed(button); });
    return button;
}

// The box is returned without a parent, so whoever takes it must place it in a layout or own it.
// The id goes straight into the route, for example "/messages/42" for buyer 42, which is why
// detailOf() calls this only for ids from 1 up.
QWidget *buyerRequestActions(int buyerId)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("buyerRequestActions"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kBuyerActionGap);

    QPushButton *profile =
        buyerRequestButton(QStringLiteral("View buyer profile"), Glyph::kUser, QStringLiteral("outlined"),
                           [buyerId](QWidget *from) { openPublicUserProfile(from, buyerId); });
    profile->setObjectName(QStringLiteral("buyerRequestProfile"));
    QPushButton *chat = buyerRequestButton(
        QStringLiteral("I have this book"), Glyph::kComment, QStringLiteral("primary"),
        [buyerId](QWidget *from) { openAuthedRoute(from, QStringLiteral("/messages/%1").arg(buyerId)); });
    chat->setObjectName(QStringLiteral("buyerRequestChat"));
    chat->setMinimumHeight(kBuyerMainActionHeight);
    QPushButton *sell = buyerRequestButton(QStringLiteral("List it for sale"), Glyph::kTag, QStringLiteral("outlined"),
                                           [](QWidget *from) { openAuthedRoute(from, QStringLiteral("/books/sell")); });
    sell->setObjectName(QStringLiteral("buyerRequestSell"));
    column->addWidget(profile);
    column->addWidget(chat);
    column->addWidget(sell);
    return box;
}

// A row without a price shows the word "Presale" where the price would be, so the card does not
// lose that line.
std::optional<QString> presaleCardPrice(const CatalogItemEntity &row)
{
    return row.hasPrice() ? row.priceLabel() : QStringLiteral("Presale");
}

// The same idea for requests: the most the buyer pays, or "Request" when the row has no such
// label.
std::optional<QString> buyerRequestCardPrice(const CatalogItemEntity &row)
{
    return row.maxPriceLabel().value_or(QStringLiteral("Request"));
}

QToolButton *addPresaleButton()
{
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("addPresaleAction"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(AppIcons::glyphIcon(Glyph::kPlusCircle, 20, QColor(Qt::white)));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(40, 40);
    setPlainToolTip(button, QStringLiteral("Add Presale"));
    // The button shows only an icon, so this name is what a screen reader can announce.
    button->setAccessibleName(QStringLiteral("Add Presale"));
    QObject::connect(button, &QToolButton::clicked, button,
                     [button] { openAuthedRoute(button, QStringLiteral("/presales/create")); });
    return button;
}

// The starting set of filters for the lists below: sorting is on in all of them, and priceSorts
// adds the price orders. Only the PDF list passes false, and it leaves out the price filter as
// well. Each config() then switches on the other fields it needs.
ListFilterFields sortedCatalogFields(bool priceSorts)
{
    ListFilterFields fields;
    fields.sort = true;
    fields.priceSort = priceSorts;
    return fields;
}

} // namespace

CatalogListConfig PresalesCatalogPage::config(PresalePages pages)
{
    CatalogListConfig config;
    config.title = QStringLiteral("Presales");
    config.action = QStringLiteral("presales");
    config.path = kCatalogPresaleApi;
    // Cards at every width, which is also what gives the priceLabel below a place to appear: rows
    // in a list are built without it.
    config.grid = true;
    config.emptyText = QStringLiteral("No active presales");
    config.searchHint = QStringLiteral("Search presales...");
    config.filterFields = sortedCatalogFields(true);
    config.filterFields.category = true;
    config.filterFields.price = true;
    config.filterFields.language = true;
    config.priceLabel = presaleCardPrice;
    config.onTap = presaleIdTap(std::move(pages.detail));
    return config;
}

PresalesCatalogPage::PresalesCatalogPage(PresalePages pages, QWidget *parent)
    : CatalogAppListPage(
          [&pages] {
              // The lambda runs at once, so the finished config reaches the base constructor and
              // capturing pages by reference is valid. The button is added here and not in
              // config(), so that calling config() alone creates no widget that nobody owns.
              CatalogListConfig config = PresalesCatalogPage::config(std::move(pages));
              config.actions = {addPresaleButton()};
              return config;
          }(),
          parent)
{
    setObjectName(QStringLiteral("presalesCatalogPage"));
}

// City and area are joined from the parts that are filled. When neither is, the result is a dash,
// as in the other facts.
QString BuyerRequestsPage::locationOf(const CatalogItemEntity &row)
{
    const QString place = joinFilledParts({row.locationCity(), row.locationArea()});
    return place.isEmpty() ? QStringLiteral("\u2014") : place;
}

CatalogListingDetail BuyerRequestsPage::detailOf(const CatalogItemEntity &row, bool mine)
{
    CatalogListingDetail detail;
    detail.pageTitle = QStringLiteral("Buyer request");
    detail.item = row.raw;
    detail.price = row.maxPriceLabel();
    detail.facts = {{QStringLiteral("Author"), shownFact(row.authorName())},
                    {QStringLiteral("Condition"), shownFact(row.conditionPreference())},
                    {QStringLiteral("Language"), shownFact(row.language())},
                    {QStringLiteral("Location"), locationOf(row)},
                    {QStringLiteral("Buyer"), shownFact(row.buyerName())}};
    const int buyerId = asIntOr(row.raw.value(QLatin1String("buyer_id")));
    // The action buttons appear only on someone else's request with a usable buyer id. A row with
    // buyer_id 17 gets a profile button for 17 and a chat route "/messages/17"; the user's own
    // request, or a row with id 0, gets the facts alone.
    if (!mine && buyerId >= 1)
        detail.actions = {buyerRequestActions(buyerId)};
    return detail;
}

// Both variants use the same action and path. Only the title, the query and the tap depend on
// mine, so a filter or text changed here changes both pages.
CatalogListConfig BuyerRequestsPage::config(bool mine)
{
    CatalogListConfig config;
    config.title = mine ? QStringLiteral("My requests") : QStringLiteral("Buyer requests");
    config.action = QStringLiteral("buyer_requests");
    config.path = kCatalogPagesApi;
    // This query entry is the only thing in the request that sets the user's own list apart.
    // Without it "My requests" would ask for the same rows as the public list.
    if (mine)
        config.query = {{QStringLiteral("mine"), QStringLiteral("1")}};
    config.grid = true;
    config.emptyText = QStringLiteral("No buyer requests");
    config.searchHint = QStringLiteral("Search buyer requests...");
    config.filterFields = sortedCatalogFields(true);
    config.filterFields.category = true;
    config.filterFields.price = true;
    config.filterFields.city = true;
    config.filterFields.language = true;
    config.filterFields.condition = true;
    // The request form takes its condition choices from the same function, so a condition added
    // there appears in the form and in this filter together.
    config.filterFields.conditionOptions = conditionPreferenceOptions();
    config.priceLabel = buyerRequestCardPrice;
    // mine is captured by value because the callback outlives this function. No page is captured
    // either; the list hands itself over as page at the time of the tap.
    config.onTap = [mine](QWidget *page, const CatalogItemEntity &row) {
        appPushPage(page, new CatalogListingDetailPage(detailOf(row, mine)));
    };
    config.createRoute = QStringLiteral("/buyers/create");
    config.createLabel = QStringLiteral("List Request");
    return config;
}

// config() can be called while the base is still being built because it is static and needs no
// object. The other pages here rely on the same thing.
BuyerRequestsPage::BuyerRequestsPage(bool mine, QWidget *parent) : CatalogAppListPage(config(mine), parent)
{
    setObjectName(mine ? QStringLiteral("myBuyerRequestsPage") : QStringLiteral("buyerRequestsPage"));
}

// With grid left false and an action that showsGrid() does not single out, orders are rows at
// every width. No createRoute is set, so the page has no create action.
CatalogListConfig MyPresaleOrdersPage::config(PresalePages pages)
{
    CatalogListConfig config;
    config.title = QStringLiteral("Presale orders");
    config.action = QStringLiteral("my_presale_orders");
    config.path = kCatalogPresaleApi;
    config.emptyText = QStringLiteral("No presale orders");
    config.searchHint = QStringLiteral("Search your orders...");
    config.filterFields = sortedCatalogFields(true);
    config.filterFields.price = true;
    config.filterFields.status = true;
    config.filterFields.statusOptions = {QStringLiteral("pending"), QStringLiteral("paid"), QStringLiteral("cancelled"),
                                         QStringLiteral("refunded")};
    // Only orderDetail is kept from pages. It receives the whole raw row, unlike the presale taps,
    // which pass just an id, so there is no id test here and whatever the row holds is passed on.
    config.onTap = [orderDetail = std::move(pages.orderDetail)](QWidget *page, const CatalogItemEntity &row) {
        if (orderDetail)
            appPushPage(page, orderDetail(row.raw));
    };
    return config;
}

MyPresaleOrdersPage::MyPresaleOrdersPage(PresalePages pages, QWidget *parent)
    : CatalogAppListPage(config(std::move(pages)), parent)
{
    setObjectName(QStringLiteral("myPresaleOrdersPage"));
}

CatalogListConfig MyPresalesPage::config(PresalePages pages)
{
    CatalogListConfig config;
    config.title = QStringLiteral("My presales");
    // showsGrid() compares this exact string to switch to cards from a window width of 900.
    // Renaming it here alone would leave the page as rows at any width. Those cards carry no
    // price, because no priceLabel is set.
    config.action = QStringLiteral("my_presales");
    config.path = kCatalogPresaleApi;
    config.emptyText = QStringLiteral("No presale campaigns");
    config.searchHint = QStringLiteral("Search your presales...");
    config.filterFields = sortedCatalogFields(true);
    config.filterFields.category = true;
    config.filterFields.price = true;
    config.filterFields.status = true;
    config.filterFields.statusOptions = {QStringLiteral("draft"), QStringLiteral("pending"), QStringLiteral("approved"),
                                         QStringLiteral("active"), QStringLiteral("rejected")};
    // The same tap as in the public presales list, but it opens the manage page instead of the
    // detail page.
    config.onTap = presaleIdTap(std::move(pages.manage));
    config.createRoute = QStringLiteral("/presales/create");
    config.createLabel = QStringLiteral("Create Presale");
    return config;
}

MyPresalesPage::MyPresalesPage(PresalePages pages, QWidget *parent)
    : CatalogAppListPage(config(std::move(pages)), parent)
{
    setObjectName(QStringLiteral("myPresalesPage"));
}

CatalogListConfig MyPdfSellerPage::config()
{
    CatalogListConfig config;
    config.title = QStringLiteral("My PDF resources");
    // Also one of the strings showsGrid() looks for, so it has to stay the same in both places.
    config.action = QStringLiteral("my_pdf");
    config.path = kCatalogPagesApi;
    config.emptyText = QStringLiteral("No PDF uploads yet");
    config.searchHint = QStringLiteral("Search your PDFs...");
    config.filterFields = sortedCatalogFields(false);
    config.filterFields.category = true;
    config.filterFields.language = true;
    config.onTap = [](QWidget *page, const CatalogItemEntity &row) {
        // A missing id and an id of 0 are treated alike, and neither opens anything. Resource 12
        // opens "/pdfs/12". This tap goes by route, so the page needs no function passed in from
        // outside, unlike the presale lists.
        const int resourceId = row.resourceId().value_or(0);
        if (resourceId > 0)
            appPush(page, QStringLiteral("/pdfs/%1").arg(resourceId));
    };
    config.createRoute = QStringLiteral("/pdfs/upload");
    config.createLabel = QStringLiteral("Upload");
    return config;
}

MyPdfSellerPage::MyPdfSellerPage(QWidget *parent) : CatalogAppListPage(config(), parent)
{
    setObjectName(QStringLiteral("myPdfSellerPage"));
}

} // namespace kiru

#include "moc_catalog_list_pages.cpp"
