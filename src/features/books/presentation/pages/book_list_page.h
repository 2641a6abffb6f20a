#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/books/presentation/pages/book_list_args.h"
#include "features/books/presentation/states/books_state.h"
#include "features/books/presentation/widgets/book_grid_view.h"

class QShortcut;

namespace kiru {

class BooksBloc;
class KiruAppBar;
class SearchSuggestionsField;
class StatusBody;

// The marketplace's browse screen: a searchable, filterable, endlessly
// scrolling grid of listings. It owns one BooksBloc, asks it for the first
// page at once and closes it when it goes away.
class BookListPage : public QWidget {
    Q_OBJECT
public:
    explicit BookListPage(BookListArgs args, QWidget *parent = nullptr);
    ~BookListPage() override;

    const BookListArgs &args() const { return m_args; }
    BooksBloc &bloc() const { return *m_bloc; }
    // The listings the grid shows: the loaded ones that pass the filters the
    // web service does not apply (language, condition, negotiable).
    const QList<BookEntity> &visibleBooks() const { return m_visible; }
    static QList<BookEntity> visibleBooks(const BooksState &state);

    SearchSuggestionsField *searchBar() const { return m_search; }
    BookGridView *grid() const { return m_grid; }

    // The event that loads the current criteria again (retry, refresh).
    BooksLoadRequested reloadEvent() const;
    void openFilterSheet();

protected:
    void showEvent(QShowEvent *event) override;

private:
    BookGridView::Overlays buildGridOverlays(QWidget *surface);
    void render();
    void renderSearchRow(const BooksState &state);
    void renderBody(const BooksState &state);
    void maybeLoadMore();
    void openBook(int bookId);

    BookListArgs m_args;
    std::shared_ptr<BooksBloc> m_bloc;
    KiruAppBar *m_appBar = nullptr;
    SearchSuggestionsField *m_search = nullptr;
    StatusBody *m_status = nullptr;
    BookGridView *m_grid = nullptr;
    QList<BookEntity> m_visible;
    // The search row changes only with the total and the filter highlight.
    std::optional<std::pair<int, bool>> m_searchRowState;
};

} // namespace kiru
