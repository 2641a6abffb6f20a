/*
 * Loads book listings page by page for one set of criteria. A load request or a new search raises
 * a generation counter and fetches the first page, replacing the list; a request for more appends
 * the next page, using the criteria and seed kept in the state. After each wait the counter is
 * compared, and work that a newer load or search has overtaken stops there.
 */
#include "features/books/presentation/states/books_bloc.h"

#include <QDateTime>

#include "core/storage/app_local_storage.h"
#include "features/books/domain/usecases/get_books_use_case.h"

namespace kiru {

namespace {

// Each search gets its own seed, so the web service can shuffle a search
// without a sort in a stable order across that search's pages.
int newSeed()
{
    // The mask keeps the low 31 bits, so the millisecond count fits an int and is never negative.
    return static_cast<int>(QDateTime::currentMSecsSinceEpoch() & 0x7FFFFFFF);
}

std::optional<QString> textIfSet(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<int> numberIfSet(int value)
{
    // Zero and negative values count as unset: a sellerId of 0 leaves the query without a seller,
    // 1 is passed on.
    return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

BooksBloc::BooksBloc(std::shared_ptr<GetBooksUseCase> getBooks, std::shared_ptr<AppLocalStorage> storage)
    : m_getBooks(std::move(getBooks)), m_storage(std::move(storage))
{
}

// The criteria's language, condition and isNegotiable are not sent; the list page applies them to
// the listings already loaded.
BooksQuery BooksBloc::queryFor(const BooksCriteria &criteria, int page, int seed)
{
    BooksQuery query;
    query.page = page;
    query.sellerId = numberIfSet(criteria.sellerId);
    query.search = textIfSet(criteria.query);
    query.category = textIfSet(criteria.category);
    query.author = textIfSet(criteria.author);
    query.city = textIfSet(criteria.city);
    query.sort = textIfSet(criteria.sort);
    query.featured = criteria.featured;
    query.rare = criteria.rare;
    query.edition = numberIfSet(criteria.edition);
    query.minPrice = criteria.minPrice;
    query.maxPrice = criteria.maxPrice;
    query.seed = numberIfSet(seed);
    return query;
}

void BooksBloc::handle(BooksEvent event)
{
    std::visit(Overloaded{
                   [this](BooksLoadRequested &e) { onLoad(std::move(e)); },
                   [this](BooksSearchChanged &e) { onSearch(std::move(e)); },
                   [this](BooksLoadMoreRequested &) { onLoadMore(); },
               },
               event);
}

BooksState BooksBloc::next() const
{
    BooksState copy = state();
    copy.errorMessage.reset();
    return copy;
}

QCoro::Task<> BooksBloc::onLoad(BooksLoadRequested event)
{
    auto self = keepAlive();
    // Raised before the storage write, so of two requests in quick succession the earlier one
    // finds itself outdated after its wait and never fetches.
    const int generation = ++m_generation;
    // A load without a search text leaves the stored last search as it was, whereas onSearch
    // stores an empty text too.
    if (!event.criteria.query.isEmpty())
        co_await m_storage->setBooksLastSearch(event.criteria.query);
    if (generation == m_generation)
        co_await loadFirstPage(generation, event.criteria);
}

QCoro::Task<> BooksBloc::onSearch(BooksSearchChanged event)
{
    auto self = keepAlive();
    const int generation = ++m_generation;
    co_await m_storage->setBooksLastSearch(event.query);
    if (generation != m_generation)
        co_return;
    // Only the text changes; category, filters and sort carry over from the current state.
    BooksCriteria criteria = state().criteria;
    criteria.query = event.query;
    co_await loadFirstPage(generation, criteria);
}

QCoro::Task<> BooksBloc::loadFirstPage(int generation, BooksCriteria criteria)
{
    auto self = keepAlive();
    BooksState loading = next();
    loading.status = BooksStatus::Loading;
    loading.criteria = criteria;
    // Kept in the state so that onLoadMore sends the same seed for the later pages.
    loading.randomSeed = newSeed();
    loading.page = 1;
    loading.hasMore = true;
    // A load of more that this one overtakes returns without clearing the flag, and a flag left
    // set would block all further paging.
    loading.isLoadingMore = false;
    loading.books.clear();
    emit(loading);

    const BooksQuery query = queryFor(criteria, 1, loading.randomSeed);
    const Result<BooksListResult> result = co_await m_getBooks->call(query);
    if (generation != m_generation)
        co_return;
    BooksState done = next();
    if (result.isLeft()) {
        done.status = BooksStatus::Failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = BooksStatus::Success;
        done.books = result.right().books;
        done.totalAvailable = result.right().total;
        done.page = 1;
        // With 20 listings loaded, a total of 45 means more to come, while a total of 20 ends the
        // paging.
        done.hasMore = done.books.size() < result.right().total;
    }
    emit(done);
}

QCoro::Task<> BooksBloc::onLoadMore()
{
    // Tested and marked before the first suspension, so a burst of scroll
    // events asks for the next page once.
    if (!state().hasMore || state().isLoadingMore || state().status != BooksStatus::Success)
        co_return;
    auto self = keepAlive();
    const int generation = m_generation;
    // Stored in the state only on success, so after a failed page the next request asks for the
    // same one again.
    const int nextPage = state().page + 1;
    BooksState loading = next();
    loading.isLoadingMore = true;
    emit(loading);

    const BooksQuery query = queryFor(state().criteria, nextPage, state().randomSeed);
    const Result<BooksListResult> result = co_await m_getBooks->call(query);
    if (generation != m_generation)
        co_return;
    BooksState done = next();
    done.isLoadingMore = false;
    // A failure here sets no message and keeps status, listings and hasMore, so the loaded list
    // stays on show.
    if (result.isRight()) {
        const BooksListResult &page = result.right();
        done.books.append(page.books);
        done.page = nextPage;
        done.totalAvailable = page.total;
        // An empty page ends the paging even when the total promises more,
        // so a miscounted total cannot keep the list asking forever.
        done.hasMore = done.books.size() < page.total && !page.books.isEmpty();
    }
    emit(done);
}

} // namespace kiru
