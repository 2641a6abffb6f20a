/*
 * Shows the books a user has marked as interesting, as a card grid or as rows depending on the
 * window width. The bloc owns the data: reloads and removals are posted as events, and its state
 * changes come back through render(). From there showItems() picks the layout and remembers which
 * items and which width it last drew. resizeEvent() uses that memory to rebuild without asking the
 * bloc again.
 */
#include "features/selling/presentation/pages/my_interests_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/books/presentation/cards/book_detail_addresses.h"
#include "features/selling/presentation/states/my_interests_bloc.h"
#include "features/selling/presentation/widgets/seller_row_tile.h"

namespace kiru {

MyInterestsPage::MyInterestsPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("My interests"), parent), m_bloc(appServices().get<MyInterestsBloc>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { reload(); }))
{
    setObjectName(QStringLiteral("myInterestsPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &MyInterestsPage::reload);
    // This connection has to precede reload(), so a change caused by the first request reaches
    // render(). The direct render() call after it covers the state the bloc is already in.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MyInterestsPage::render);
    reload();
    render();
}

MyInterestsPage::~MyInterestsPage()
{
    m_bloc->close();
}

// Null while loading, empty or failed because of the status check, and null for the row layout
// because the cast fails on a scroll area.
CatalogGridView *MyInterestsPage::grid() const
{
    return m_status->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_status->view()) : nullptr;
}

void MyInterestsPage::reload()
{
    m_bloc->add(MyInterestsLoadRequested{});
}

void MyInterestsPage::refreshQuietly()
{
    m_bloc->add(MyInterestsLoadRequested{.quiet = true});
}

// Messages are handled first and the body second, since most branches of the switch return early.
void MyInterestsPage::render()
{
    const MyInterestsState state = m_bloc->state();
    // The new state is stored and the old one taken out in one step, so the next call compares
    // with this one. An error text still present in the following state is therefore not shown
    // twice. Under Failure the snack bar is skipped because the body shows the text itself.
    const MyInterestsState previous = std::exchange(m_previous, state);
    // A removal that failed keeps the entry; the user learns why.
    if (state.errorMessage && state.errorMessage != previous.errorMessage && state.status != MyInterestsStatus::Failure)
        showSnackBar(this, *state.errorMessage);
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case MyInterestsStatus::Initial:
    case MyInterestsStatus::Loading:
        m_status->showLoading();
        return;
    case MyInterestsStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load interests")));
        return;
    case MyInterestsStatus::Success:
        break;
    }
    if (state.items.isEmpty()) {
        m_status->showEmpty(QStringLiteral("No interested books yet"), Glyph::kHeartOutline);
        return;
    }
    showItems(state.items);
}

// Called by render() with fresh items and by resizeEvent() with m_shownItems itself. In the second
// case the assignment below is a harmless self-assignment, and only the width differs.
void MyInterestsPage::showItems(const QList<BuyerInterestEntity> &items)
{
    const bool wide = sellerListIsWide(this);
    if (m_status->status() == BodyStatus::content && m_shownItems == items && m_shownWide == wide)
        return;
    // Interests loaded again in the same layout keep their scroll.
    const bool inPlace = wide == m_shownWide;
    // These two fields may be updated only after the early return and inPlace have read them; set
    // earlier, each layout would look unchanged. Going from narrow to wide, for example,
    // m_shownWide is false and wide is true, so inPlace is false and the content is replaced
    // afresh.
    m_shownItems = items;
    m_shownWide = wide;
    QWidget *shown = wide ? buildGrid(items) : buildRows(items);
    if (inPlace)
        m_status->showContentInPlace(shown);
    else
        m_status->showContent(shown);
}

// Rebuilds only when the width crosses between the two layouts, so ordinary resizing leaves the
// widgets alone. Other body states are skipped; the layout is chosen when items are next shown.
void MyInterestsPage::resizeEvent(QResizeEvent *event)
{
    AccountPageScaffold::resizeEvent(event);
    if (m_status->status() == BodyStatus::content && sellerListIsWide(this) != m_shownWide)
        showItems(m_shownItems);
}

QWidget *MyInterestsPage::buildGrid(const QList<BuyerInterestEntity> &items)
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(QStringLiteral("myInterestsGrid"));
    grid->setWithActions(true);
    grid->setPadding(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg));
    // The binder holds its own copy of the list, so an index stays valid for as long as the grid
    // keeps the binder, even after the bloc's state moves on.
    grid->setBinder([this, items](CatalogBookCard &card, int index) {
        const BuyerInterestEntity &item = items.at(index);
        CatalogCardData data;
        // The web service sends these titles HTML-escaped ("Crime &amp; ...").
        data.title = decodeHtmlEntities(item.title);
        data.subtitle = item.authorName;
        data.meta = item.sellerName;
        data.imageUrl = item.coverUrl;
        card.setData(data);
        const int bookId = item.bookId;
        markListItem(&card, QString::number(bookId));
        card.setOnTap([this, bookId] { open(bookId); });
        // A new button is made on each bind, so its handler carries the id of the book the card
        // now shows.
        auto *remove = new QPushButton(QStringLiteral("Remove"));
        remove->setObjectName(QStringLiteral("interestRemove"));
        remove->setProperty("kiruVariant", QStringLiteral("text"));
        remove->setCursor(Qt::PointingHandCursor);
        // The local button named remove hides the method of that name, hence the explicit this->.
        connect(remove, &QPushButton::clicked, this, [this, bookId] { this->remove(bookId); });
        card.setActions(remove);
    });
    // Set after the binder, so cards the grid asks for have something to fill them. The count must
    // equal the size of the captured list, because the binder indexes it directly.
    grid->setCount(int(items.size()));
    return grid;
}

// The narrow layout has the same tap and remove actions as the grid, but builds a tile for each
// item up front instead of through a binder.
QWidget *MyInterestsPage::buildRows(const QList<BuyerInterestEntity> &items)
{
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("myInterestsList"));
    for (const BuyerInterestEntity &item : items) {
        const int bookId = item.bookId;
        SellerRowTileData row;
        row.coverUrl = item.coverUrl;
        row.placeholderIcon = Glyph::kHeartOutline;
        row.title = decodeHtmlEntities(item.title);
        row.secondLine =
            item.authorName.value_or(QString()) + QStringLiteral(" · ") + item.sellerName.value_or(QString());
        row.trailing = sellerRowIconButton(Glyph::kClose, QStringLiteral("Remove"), QStringLiteral("interestRemove"),
                                           [this, bookId] { remove(bookId); });
        QWidget *tile = sellerRowTile(row, [this, bookId] { open(bookId); });
        tile->setObjectName(QStringLiteral("interestTile"));
        // Rows and grid cards are marked with the same key, the book id, so an item keeps its
        // identity whichever layout draws it.
        markListItem(tile, QString::number(bookId));
        list.column->addWidget(tile);
    }
    list.column->addStretch(1);
    return list.scroll;
}

void MyInterestsPage::open(int bookId)
{
    appPush(this, bookLocation(bookId));
}

// Only posts the request. The entry leaves the page when the bloc publishes a list without it, so
// a failed removal has nothing to undo here.
void MyInterestsPage::remove(int bookId)
{
    m_bloc->add(MyInterestsRemoveRequested{bookId});
}

} // namespace kiru

#include "moc_my_interests_page.cpp"
