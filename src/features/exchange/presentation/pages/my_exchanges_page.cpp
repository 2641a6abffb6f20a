/*
 * Shows the user's own swaps from MyExchangesBloc, as a card grid in a wide window and as a column
 * of tiles in a narrow one. render() reacts to the bloc's state and keeps the rows in m_shown;
 * showItems() turns those rows into widgets and remembers the layout in m_shownGrid. Resize and
 * show events call showItems() as well, so the layout follows the window without a new load. An
 * empty m_shown means there is nothing to lay out.
 */
#include "features/exchange/presentation/pages/my_exchanges_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/exchange/presentation/states/exchange_list_bloc.h"

namespace kiru {

namespace {

constexpr int kMyExchangesGridWidth = 900;

// The card is returned without a parent, and buildTiles() hands it over by adding it to a layout.
QWidget *myExchangeTile(const ExchangeListItemEntity &item, std::function<void()> onTap)
{
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kXs);
    auto *title = new QLabel(item.title);
    title->setObjectName(QStringLiteral("myExchangeTileTitle"));
    // Without this QLabel guesses the format, and a title containing markup would be rendered as
    // rich text instead of shown as typed.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    applyTextStyle(title, playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kNavy)));
    column->addWidget(title);
    auto *facts = new QLabel(joinFilledParts({item.status, item.locationCity}));
    facts->setObjectName(QStringLiteral("myExchangeTileFacts"));
    facts->setTextFormat(Qt::PlainText);
    facts->setWordWrap(true);
    applyTextStyle(facts, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey)));
    column->addWidget(facts);
    QWidget *card = featureCard(texts, std::move(onTap));
    card->setObjectName(QStringLiteral("myExchangeTile"));
    // findChild() searches below the card, not the card itself, so the rename above does not
    // disturb it. The inner widget gets the swap's title as its name for assistive tools.
    if (auto *button = card->findChild<QWidget *>(QStringLiteral("featureCard")))
        button->setAccessibleName(item.title);
    return card;
}

// No filter fields are switched on here, so the list is shown whole and in the order received.
FilterableListOptions myExchangesOptions(std::function<void()> onAdd)
{
    FilterableListOptions options;
    options.title = QStringLiteral("My exchanges");
    options.titleStyle = playfairAppBarTitle();
    options.createLabel = QStringLiteral("Add");
    options.onCreate = std::move(onAdd);
    return options;
}

} // namespace

// As the callbacks capture the page before m_bloc is set, they may run only once construction is
// over.
MyExchangesPage::MyExchangesPage(QWidget *parent)
    : ExchangeListFrame(
          myExchangesOptions([this] { appPush(this, QStringLiteral("/exchange/create")); }),
          LoadingVariant::featureCards, [this] { m_bloc->add(MyExchangesLoadRequested{}); }, [this] { reload(); },
          parent),
      m_bloc(appServices().get<MyExchangesBloc>())
{
    setObjectName(QStringLiteral("myExchangesPage"));
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MyExchangesPage::render);
    // Sent after connecting so that its state changes reach render(); the direct call below draws
    // the state as it stands.
    m_bloc->add(MyExchangesLoadRequested{});
    render();
}

MyExchangesPage::~MyExchangesPage()
{
    m_bloc->close();
}

void MyExchangesPage::reload()
{
    m_bloc->add(MyExchangesRefreshRequested{});
}

void MyExchangesPage::refreshQuietly()
{
    m_bloc->add(MyExchangesRefreshRequested{.quiet = true});
}

bool MyExchangesPage::showsGrid(const QWidget *page)
{
    // Measures the top-level window, not the page, so space taken by anything beside the page does
    // not count. At 900 the grid is used, at 899 the tiles.
    return page->window()->width() >= kMyExchangesGridWidth;
}

QList<QWidget *> MyExchangesPage::tiles() const
{
    // Empty as well while loading, after a failure, or when the grid is on show. Otherwise the
    // tiles are found by the object name that myExchangeTile() gives them.
    if (statusBody()->status() != BodyStatus::content || grid())
        return {};
    return statusBody()->view()->findChildren<QWidget *>(QStringLiteral("myExchangeTile"));
}

void MyExchangesPage::render()
{
    const MyExchangesState &state = m_bloc->state();
    reportRefreshFailure(state);
    switch (state.status) {
    case MyExchangesStatus::initial:
    case MyExchangesStatus::loading:
        // Clearing matters beyond the display: resizeEvent() and showEvent() lay out whatever
        // m_shown holds, so old rows left here would replace the loading view at the next resize.
        m_shown.clear();
        statusBody()->showLoading();
        return;
    case MyExchangesStatus::failure:
        m_shown.clear();
        statusBody()->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load your exchanges")));
        return;
    case MyExchangesStatus::success:
        break;
    }
    if (state.items.isEmpty()) {
        m_shown.clear();
        statusBody()->showEmpty(QStringLiteral("No exchange listings yet"));
        return;
    }
    // Changed rows force new widgets. Equal rows, as after a quiet reload that found nothing new,
    // are rebuilt only if the layout no longer fits the window.
    if (!(m_shown == state.items)) {
        m_shown = state.items;
        showItems(true);
    } else {
        showItems(false);
    }
}

// `force` says that the rows themselves changed. Without it the call is cheap to repeat: going
// from 1000 to 950 wide returns at once, while going from 1000 to 800 swaps the grid for tiles.
void MyExchangesPage::showItems(bool force)
{
    const bool wide = showsGrid(this);
    if (!force && statusBody()->status() == BodyStatus::content && wide == m_shownGrid)
        return;
    // New items in the same layout (a quiet reload) keep their scroll.
    const bool inPlace = force && wide == m_shownGrid;
    // Set only after both comparisons above, which need the layout of the previous build.
    m_shownGrid = wide;
    QWidget *items = wide ? buildGrid() : buildTiles();
    if (inPlace)
        statusBody()->showContentInPlace(items);
    else
        statusBody()->showContent(items);
}

void MyExchangesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs for every step of a drag, which is affordable because showItems() returns early until
    // the width crosses the limit.
    if (!m_shown.isEmpty())
        showItems(false);
}

void MyExchangesPage::showEvent(QShowEvent *event)
{
    // The frame's version must run too, as it sets the app bar's back button.
    ExchangeListFrame::showEvent(event);
    // The window's width is known only now.
    if (!m_shown.isEmpty())
        showItems(false);
}

QWidget *MyExchangesPage::buildGrid()
{
    return exchangeGrid(m_shown, QStringLiteral("myExchangesGrid"),
                        shellScrollInsets(ViewInsets::of(this), Spacing::kMd, Spacing::kMd),
                        [](const ExchangeListItemEntity &item) {
                            CatalogCardData data;
                            data.title = item.title;
                            data.subtitle = item.authorName;
                            data.meta = item.locationCity;
                            data.imageUrl = item.coverUrl;
                            // Here the badge is the swap's status, where the public list puts the
                            // category.
                            data.badge = item.status;
                            return data;
                        });
}

QWidget *MyExchangesPage::buildTiles()
{
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("myExchangesList"));
    // Builds a widget for each row up front. The id is copied into the tap callback because `item`
    // refers into m_shown, which a later render may replace.
    for (const ExchangeListItemEntity &item : m_shown) {
        const int exchangeId = item.exchangeId;
        list.column->addWidget(
            myExchangeTile(item, [this, exchangeId] { appPush(this, exchangeLocation(exchangeId)); }));
    }
    // Takes up the spare height, so a few tiles stay together at the top.
    list.column->addStretch();
    return list.scroll;
}

} // namespace kiru

#include "moc_my_exchanges_page.cpp"
