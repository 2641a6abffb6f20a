#include "features/books/presentation/pages/book_list_page.h"

#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/search/search_suggestions_field.h"
#include "features/books/presentation/states/books_bloc.h"
#include "features/books/presentation/widgets/book_card_widget.h"
#include "features/books/presentation/widgets/book_grid_view.h"
#include "features/books/presentation/widgets/books_filter_sheet.h"

namespace kiru {

namespace {

// How close to the end a scroll must come to ask for the next page.
constexpr int kLoadMoreDistance = 240;

bool sameText(const std::optional<QString> &wanted, const std::optional<QString> &actual)
{
    return actual && actual->trimmed().compare(wanted->trimmed(), Qt::CaseInsensitive) == 0;
}

// The row that holds the search box with the list's padding around it; it
// grows while the box's suggestions are open.
QWidget *paddedSearchRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("booksSearchRow"));
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kSm);
    return row;
}

BooksLoadRequested firstLoad(const BookListArgs &args)
{
    BooksLoadRequested event;
    event.criteria.query = args.search;
    event.criteria.category = args.category;
    event.criteria.author = args.author;
    event.criteria.featured = args.featuredOnly;
    event.criteria.rare = args.rareOnly;
    event.criteria.edition = args.edition;
    event.criteria.sellerId = args.sellerId;
    return event;
}

} // namespace

BookListPage::BookListPage(BookListArgs args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_bloc(appServices().get<BooksBloc>())
{
    setObjectName(QStringLiteral("bookListPage"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);

    // Built under the page, and its bars under the grid: moved into place
    // once built, each widget in them would be polished again.
    m_grid = new BookGridView([this](QWidget *surface) { return buildGridOverlays(surface); }, this);
    m_grid->setBinder([this](CatalogBookCard &card, int index) {
        if (index < 0 || index >= m_visible.size())
            return;
        const BookEntity &book = m_visible.at(index);
        card.setData(BookCardWidget::cardData(book));
        const int bookId = book.bookId;
        card.setOnTap([this, bookId] { openBook(bookId); });
    });
    connect(m_grid, &BookGridView::scrolled, this, &BookListPage::maybeLoadMore);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);

    // The desktop's pull to refresh: load the current criteria again. It
    // works wherever the focus is (the page bar's buttons included) while
    // this page is shown; a page covered by another one is hidden, and
    // hidden widgets' shortcuts do not fire.
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, [this] { m_bloc->add(reloadEvent()); });

    connect(m_bloc.get(), &StateHolder::stateChanged, this, &BookListPage::render);
    m_bloc->add(firstLoad(m_args));
    render();
}

BookGridView::Overlays BookListPage::buildGridOverlays(QWidget *surface)
{
    m_appBar = new KiruAppBar(bookListTitle(m_args), surface);
    m_appBar->addAction(appBarCreateAction(
        QStringLiteral("Sell"), [this] { openAuthedRoute(this, QStringLiteral("/books/sell")); }, Glyph::kTag));

    QWidget *searchRow = paddedSearchRow(surface);
    SearchSuggestionsFieldOptions search;
    search.onSubmitted = [this](const QString &text) { m_bloc->add(BooksSearchChanged{text.trimmed()}); };
    search.showFilterButton = true;
    search.onFilter = [this] { openFilterSheet(); };
    m_search = new SearchSuggestionsField(std::move(search), searchRow);
    m_search->setObjectName(QStringLiteral("booksSearch"));
    m_search->setText(m_args.search);
    searchRow->layout()->addWidget(m_search);

    m_status = new StatusBody(
        LoadingVariant::cards, [this] { m_bloc->add(reloadEvent()); }, surface);
    return {m_appBar, searchRow, m_status};
}

BookListPage::~BookListPage()
{
    m_bloc->close();
}

QList<BookEntity> BookListPage::visibleBooks(const BooksState &state)
{
    const BooksCriteria &c = state.criteria;
    const bool byLanguage = c.language && !c.language->isEmpty();
    const bool byCondition = c.condition && !c.condition->isEmpty();
    if (!byLanguage && !byCondition && !c.isNegotiable)
        return state.books;
    QList<BookEntity> visible;
    for (const BookEntity &book : state.books) {
        if (byLanguage && !sameText(c.language, book.language))
            continue;
        if (byCondition && !sameText(c.condition, book.condition))
            continue;
        if (c.isNegotiable && !book.isNegotiable)
            continue;
        visible.append(book);
    }
    return visible;
}

BooksLoadRequested BookListPage::reloadEvent() const
{
    return BooksLoadRequested{m_bloc->state().criteria};
}

void BookListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

void BookListPage::render()
{
    const BooksState &state = m_bloc->state();
    renderSearchRow(state);
    renderBody(state);
}

void BookListPage::renderSearchRow(const BooksState &state)
{
    const std::pair<int, bool> key{state.totalAvailable, state.hasActiveFilters()};
    if (m_searchRowState == key)
        return;
    m_searchRowState = key;
    m_search->setHint(state.searchHint());
    m_search->setFilterActive(key.second);
}

void BookListPage::renderBody(const BooksState &state)
{
    QList<BookEntity> visible;
    if (state.status == BooksStatus::Success)
        visible = visibleBooks(state);
    if (visible.isEmpty()) {
        m_visible.clear();
        if (state.status == BooksStatus::Success)
            m_status->showEmpty(QStringLiteral("No books found"));
        else if (state.status == BooksStatus::Failure)
            m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load books")));
        else
            m_status->showLoading();
        m_grid->setLoadMoreShown(false);
        return;
    }
    const bool shown = m_status->status() == BodyStatus::content;
    const bool changed = !shown || visible != m_visible;
    // A next page only adds listings after those shown: their cards stay
    // as they are, so a page arriving while the list scrolls binds only the
    // new ones.
    const bool appended = shown && changed && visible.size() > m_visible.size() &&
                          std::equal(m_visible.cbegin(), m_visible.cend(), visible.cbegin());
    m_visible = std::move(visible);
    m_status->showContent(nullptr);
    m_grid->setLoadMoreShown(state.isLoadingMore || state.hasMore);
    if (changed)
        m_grid->showCards(static_cast<int>(m_visible.size()), appended);
}

void BookListPage::maybeLoadMore()
{
    // Every scroll near the end asks; the state holder decides whether a page
    // is on its way already.
    if (m_grid->distanceToEnd() <= kLoadMoreDistance)
        m_bloc->add(BooksLoadMoreRequested{});
}

void BookListPage::openFilterSheet()
{
    const BooksCriteria &criteria = m_bloc->state().criteria;
    QPointer<BookListPage> self(this);
    showBooksFilterSheet(this, criteria, !criteria.query.isEmpty(), [self](std::optional<BooksCriteria> applied) {
        if (!self || !applied)
            return;
        // The sheet's criteria over what the list holds now.
        const BooksCriteria &current = self->m_bloc->state().criteria;
        applied->query = current.query;
        applied->author = current.author;
        applied->featured = current.featured;
        applied->edition = current.edition;
        applied->sellerId = current.sellerId;
        self->m_bloc->add(BooksLoadRequested{*applied});
    });
}

void BookListPage::openBook(int bookId)
{
    if (AppRouter *router = AppRouter::of(this))
        router->push(QStringLiteral("/books/%1").arg(bookId));
}

} // namespace kiru

#include "moc_book_list_page.cpp"
