#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/filters/list_filter.h"
#include "features/author_books/presentation/states/my_author_books_state.h"

class QResizeEvent;
class QShowEvent;
class QVBoxLayout;

namespace kiru {

class CatalogGridView;
class FilterableListScaffold;
class MyAuthorBooksBloc;
class StatusBody;

// The signed-in author's own catalogue with a search, a filter sheet and an
// order, "Add book" and a tap on a book to edit it, both through the author
// book form. A user who is not an approved author is asked to register. A
// grid of cards on a wide window, rows on a narrow one; F5 reloads, and
// shown again after a page it opened changed something (a book saved, a
// registration sent), the catalogue loads again quietly.
class MyAuthorBooksPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit MyAuthorBooksPage(QWidget *parent = nullptr);
    ~MyAuthorBooksPage() override;

    MyAuthorBooksBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    // The grid on show (wide windows), else null.
    CatalogGridView *grid() const;

    // The books a filter lets through, in the order it asks for.
    static QList<AuthorBookEntity> visibleBooks(const QList<AuthorBookEntity> &items, const ListFilter &filter);
    // Whether the catalogue shows a grid of cards (a window at least 900
    // wide) rather than rows.
    static bool showsGrid(const QWidget *page);
    void refreshQuietly() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildFrame(bool isAuthor);
    void render();
    void reload();
    // `reloaded`: the books were loaded again, so they keep their scroll.
    void showItems(const QList<AuthorBookEntity> &visible, bool reloaded = false);
    QWidget *buildGrid(const QList<AuthorBookEntity> &visible);
    QWidget *buildRows(const QList<AuthorBookEntity> &visible);
    QWidget *buildRegisterPrompt();
    QCoro::Task<> openForm(std::optional<int> bookId);
    QCoro::Task<> registerAsAuthor();

    std::shared_ptr<MyAuthorBooksBloc> m_bloc;
    QVBoxLayout *m_column;
    FilterableListScaffold *m_scaffold = nullptr;
    StatusBody *m_status;
    std::optional<bool> m_frameIsAuthor;
    QPointer<QWidget> m_prompt;
    QList<AuthorBookEntity> m_shownItems;
    bool m_shownWide = false;
    QList<AuthorBookEntity> m_loadedItems; // of the last load rendered
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
