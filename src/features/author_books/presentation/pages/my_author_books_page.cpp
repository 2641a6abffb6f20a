/*
 * Lists the signed-in author's catalogue with search, filters and sorting, as cards in a wide
 * window and as rows in a narrow one. Requests go to the bloc and come back as states, from which
 * render shows loading, a failure, a prompt to register, an empty notice or the books. Books pass
 * through visibleBooks and then showItems, which builds a new view only when the list or the
 * layout differs from what is on show. One StatusBody serves the whole life of the page and moves
 * to the new frame whenever the frame is rebuilt.
 */
#include "features/author_books/presentation/pages/my_author_books_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/centered_column.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/filters/list_sort.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/author_books/presentation/pages/author_book_form_page.h"
#include "features/author_books/presentation/states/my_author_books_bloc.h"
#include "features/author_books/presentation/widgets/author_book_tile.h"

namespace kiru {

namespace {

// Compared with the width of the window: at 899 the books are rows, at 900 they are cards.
constexpr int kAuthorBooksGridWidth = 900;

FilterableListOptions myAuthorBooksOptions(bool isAuthor, std::function<void()> onAdd)
{
    FilterableListOptions options;
    options.title = QStringLiteral("My author books");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search your catalog...");
    options.fields.category = true;
    options.fields.price = true;
    options.fields.language = true;
    options.fields.rare = true;
    options.fields.sort = true;
    options.fields.priceSort = true;
    // Without an approved author the options keep no create label, icon or handler.
    if (isAuthor) {
        options.createLabel = QStringLiteral("Add book");
        options.createIcon = Glyph::kPlus;
        options.onCreate = std::move(onAdd);
    }
    return options;
}

} // namespace

MyAuthorBooksPage::MyAuthorBooksPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<MyAuthorBooksBloc>()), m_column(new QVBoxLayout(this)),
      m_status(new StatusBody(LoadingVariant::list, [this] { reload(); }))
{
    setObjectName(QStringLiteral("myAuthorBooksPage"));
    m_column->setContentsMargins(0, 0, 0, 0);
    // Nothing is known about the user before the first load, so the page starts with the frame of
    // a non-author. The frame has to exist before render, which reads the filter from it.
    buildFrame(false);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &MyAuthorBooksPage::reload);
    // Connected before the first request so that no state of that load is missed; the render call
    // below shows the state as it stands now.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MyAuthorBooksPage::render);
    m_bloc->add(MyAuthorBooksLoadRequested{});
    render();
}

MyAuthorBooksPage::~MyAuthorBooksPage()
{
    m_bloc->close();
}

// The frame (app bar with or without "Add book", search bar and filter) is
// built again only when the author flag changes; the filter carries over.
void MyAuthorBooksPage::buildFrame(bool isAuthor)
{
    if (m_frameIsAuthor == isAuthor)
        return;
    m_frameIsAuthor = isAuthor;
    auto *scaffold = new FilterableListScaffold(myAuthorBooksOptions(isAuthor, [this] { openForm(std::nullopt); }));
    FilterableListScaffold *old = m_scaffold;
    bool wasTyping = false;
    if (old) {
        // The filter and the typed text are copied before filterChanged is connected further down,
        // so signals sent by the copying do not call render from within render.
        scaffold->setFilter(old->filter());
        scaffold->searchBar()->field()->setText(old->searchBar()->field()->text());
        // Read before the swap, because hiding the old frame takes the focus away from its field.
        wasTyping = old->searchBar()->field()->hasFocus();
    }
    // The shared body must belong to the new frame before the old one is deleted, since a QObject
    // deletes its children with it.
    scaffold->setBody(m_status);
    if (old) {
        delete m_column->replaceWidget(old, scaffold);
        old->hide();
        // Deletion waits for the event loop because render, and so this method, can be running
        // inside the old scaffold's own filterChanged signal.
        old->deleteLater();
        // A widget laid into a page already on show stays hidden until told.
        scaffold->show();
        if (wasTyping)
            scaffold->searchBar()->field()->setFocus();
    } else {
        m_column->addWidget(scaffold);
    }
    m_scaffold = scaffold;
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, &MyAuthorBooksPage::render);
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

// Null unless the cards are on show. Rows and the register prompt are content too, but the cast
// turns them away.
CatalogGridView *MyAuthorBooksPage::grid() const
{
    return m_status->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_status->view()) : nullptr;
}

// Measures the window and not the page, so margins or panels around the page do not affect the
// choice.
bool MyAuthorBooksPage::showsGrid(const QWidget *page)
{
    return page->window()->width() >= kAuthorBooksGridWidth;
}

// Keeps copies of the matching books and then puts them in the chosen order; the list passed in
// stays unchanged.
QList<AuthorBookEntity> MyAuthorBooksPage::visibleBooks(const QList<AuthorBookEntity> &items, const ListFilter &filter)
{
    QList<AuthorBookEntity> kept;
    for (const AuthorBookEntity &book : items) {
        ListItemFacts facts;
        facts.category = book.category;
        // A book without a list price has no price: no range leaves it out.
        facts.price = book.listPrice > 0 ? std::optional<double>(book.listPrice) : std::nullopt;
        facts.language = book.language;
        facts.isRare = book.isRare;
        // The search text is matched against title, category and language, so a word found only in
        // the author credit does not match.
        const QStringList texts{book.bookTitle, book.category.value_or(QString()), book.language.value_or(QString())};
        if (listFilterMatches(filter, texts, facts))
            kept.append(book);
    }
    ListSortAccessors<AuthorBookEntity> read;
    read.titleOf = [](const AuthorBookEntity &book) { return std::optional<QString>(book.bookTitle); };
    // For sorting, a book without a price counts as 0, unlike in the price range above, where it
    // has no price at all. It therefore compares as cheaper than a book at 10.
    read.priceOf = [](const AuthorBookEntity &book) { return std::optional<double>(book.listPrice); };
    return applyListSort(kept, filter.sort, read);
}

void MyAuthorBooksPage::reload()
{
    m_bloc->add(MyAuthorBooksLoadRequested{});
}

void MyAuthorBooksPage::refreshQuietly()
{
    m_bloc->add(MyAuthorBooksLoadRequested{.quiet = true});
}

void MyAuthorBooksPage::render()
{
    const MyAuthorBooksState &state = m_bloc->state();
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    // The frame is brought up to date first, because this call may replace m_scaffold, and the
    // filter used below is read from it.
    buildFrame(state.isAuthor);
    switch (state.status) {
    case MyAuthorBooksStatus::initial:
    case MyAuthorBooksStatus::loading:
        m_status->showLoading();
        return;
    case MyAuthorBooksStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load your books")));
        return;
    case MyAuthorBooksStatus::success:
        break;
    }
    if (!state.isAuthor) {
        // The prompt is built only when it is not already on show, so repeated renders keep the
        // same button and its focus.
        if (m_status->status() != BodyStatus::content || !m_prompt || m_status->view() != m_prompt) {
            // An empty list makes resizeEvent and showEvent leave the prompt alone; otherwise a
            // change of width could put the former books in its place.
            m_shownItems.clear();
            m_prompt = buildRegisterPrompt();
            m_status->showContent(m_prompt);
        }
        return;
    }
    const QList<AuthorBookEntity> visible = visibleBooks(state.items, m_scaffold->filter());
    if (visible.isEmpty()) {
        // Tells an empty catalogue apart from one whose books are all hidden by the filter.
        m_status->showEmpty(state.items.isEmpty() ? QStringLiteral("No books in your catalog yet")
                                                  : QStringLiteral("No books match your filters"),
                            Glyph::kBook);
        return;
    }
    // Compared by value before the stored list is replaced. A filter change leaves state.items
    // equal and gives false, and so does a load that brings back the same books.
    const bool reloaded = !(state.items == m_loadedItems);
    m_loadedItems = state.items;
    showItems(visible, reloaded);
}

void MyAuthorBooksPage::showItems(const QList<AuthorBookEntity> &visible, bool reloaded)
{
    const bool wide = showsGrid(this);
    // The status has to be tested as well: m_shownItems keeps its books while loading, a failure
    // or an empty notice is on show, and the view must then be built again even for an equal list.
    if (m_status->status() == BodyStatus::content && m_shownItems == visible && m_shownWide == wide)
        return;
    // Books loaded again in the same layout keep their scroll; a new filter
    // starts at the top.
    const bool inPlace = reloaded && wide == m_shownWide;
    // These two are overwritten only now, since the tests above need the former list and layout.
    m_shownItems = visible;
    m_shownWide = wide;
    QWidget *books = wide ? buildGrid(visible) : buildRows(visible);
    if (inPlace)
        m_status->showContentInPlace(books);
    else
        m_status->showContent(books);
}

void MyAuthorBooksPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Acts only when the width crosses the limit: going from 880 to 920 replaces rows with cards,
    // while going from 920 to 1000 changes nothing here.
    if (m_status->status() == BodyStatus::content && !m_shownItems.isEmpty() && showsGrid(this) != m_shownWide)
        showItems(m_shownItems);
}

void MyAuthorBooksPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Asked again on each show, because the page may have had no router when its frame was built,
    // and the pages below it can differ by now.
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
    // The window may have changed size while another page was on top.
    if (m_status->status() == BodyStatus::content && !m_shownItems.isEmpty() && showsGrid(this) != m_shownWide)
        showItems(m_shownItems);
}

QWidget *MyAuthorBooksPage::buildGrid(const QList<AuthorBookEntity> &visible)
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(QStringLiteral("myAuthorBooksGrid"));
    grid->setPadding(shellScrollInsets(ViewInsets::of(this), Spacing::kMd, Spacing::kMd));
    // The binder holds its own copy of the list, which QList shares cheaply until one side
    // changes. Cards bound later therefore still find their book after the page has moved on to
    // another list.
    grid->setBinder([this, visible](CatalogBookCard &card, int index) {
        const AuthorBookEntity &book = visible.at(index);
        CatalogCardData data;
        data.title = book.bookTitle;
        data.subtitle = book.authorCredit;
        data.imageUrl = book.coverUrl;
        data.badge = book.category;
        card.setData(data);
        // The tap runs after the binder has returned, so it gets the id by value and not the
        // reference to the book.
        const int bookId = book.bookId;
        card.setOnTap([this, bookId] { openForm(bookId); });
        card.setActions(nullptr);
    });
    // Equals the size of the binder's list, which keeps each index inside the range that QList::at
    // requires. The binder is set beforehand, so it is ready when cards are needed.
    grid->setCount(int(visible.size()));
    return grid;
}

QWidget *MyAuthorBooksPage::buildRows(const QList<AuthorBookEntity> &visible)
{
    ScrollColumn list = makeScrollColumn(
        QMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("myAuthorBooksList"));
    for (const AuthorBookEntity &book : visible) {
        // Copied for the tap handler, which outlives the loop and its reference.
        const int bookId = book.bookId;
        list.column->addWidget(authorBookTile(book, [this, bookId] { openForm(bookId); }));
    }
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    list.column->addStretch();
    return list.scroll;
}

QWidget *MyAuthorBooksPage::buildRegisterPrompt()
{
    auto *prompt = new QWidget;
    prompt->setObjectName(QStringLiteral("authorBooksRegisterPrompt"));
    auto *column = new QVBoxLayout(prompt);
    column->setContentsMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl);
    column->setSpacing(Spacing::kLg);
    // Together with the stretch at the end, this centres the prompt vertically.
    column->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(Glyph::kIdBadge, 48, AppColors::color(AppColors::kNavy)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *text = new QLabel(QStringLiteral("You must be an approved author to manage a catalog."));
    text->setObjectName(QStringLiteral("authorBooksRegisterText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    applyTextStyle(text, openSansBody(AppColors::color(AppColors::kInk)));
    addCentredText(column, text);
    auto *button = new QPushButton(QStringLiteral("Register as an author"));
    button->setObjectName(QStringLiteral("authorBooksRegister"));
    button->setProperty("kiruVariant", QStringLiteral("filled"));
    button->setCursor(Qt::PointingHandCursor);
    // The handler drops the returned task; a QCoro task starts at once and runs on without it.
    connect(button, &QPushButton::clicked, this, [this] { registerAsAuthor(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    return prompt;
}

QCoro::Task<> MyAuthorBooksPage::registerAsAuthor()
{
    // A local of the coroutine lives until the wait has ended, so the text stays valid even if it
    // is taken by reference.
    const QString location = QStringLiteral("/author/register");
    co_await openAuthedRoute(this, location);
}

// "Add book" passes no id and gets an empty form; taps on cards and rows pass the id of their
// book.
QCoro::Task<> MyAuthorBooksPage::openForm(std::optional<int> bookId)
{
    // A saved book is a change: the catalogue loads again quietly on return.
    co_await openAuthorBookForm(this, bookId);
}

} // namespace kiru

#include "moc_my_author_books_page.cpp"
