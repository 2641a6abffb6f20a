#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "core/lookups/author_catalog_book_entity.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kiru {

class CircularProgress;

// The book section of the author search field: a spinner while the author's
// catalogue loads, a line when there is none, the list of books to pick
// from, or the summary of the picked book with a "Change" button.
class AuthorBookList : public QWidget {
    Q_OBJECT
public:
    explicit AuthorBookList(QWidget *parent = nullptr);

    // Shows the section for these facts; rebuilds only what changed.
    void present(bool loading, const QList<AuthorCatalogBookEntity> &books, std::optional<int> pickedId,
                 bool pickedShown);

    // The id by which a book is picked: its catalogue id, else its own id.
    static std::optional<int> idOf(const AuthorCatalogBookEntity &book);

    // What the section shows now, for tests and assistive tools.
    enum class Mode { loading, empty, list, summary };
    Mode mode() const { return m_mode; }
    QList<QWidget *> bookRows() const;
    QWidget *changeButton() const { return m_change; }

Q_SIGNALS:
    void bookPicked(const kiru::AuthorCatalogBookEntity &book);
    void changeRequested();

private:
    QWidget *bookRow(const AuthorCatalogBookEntity &book, bool picked, QWidget *parent);
    void buildList(const QList<AuthorCatalogBookEntity> &books, std::optional<int> pickedId);
    void buildSummary(const AuthorCatalogBookEntity &book);

    Mode m_mode = Mode::empty;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_emptyLine = nullptr;
    QWidget *m_listBox = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_summary = nullptr;
    QWidget *m_change = nullptr;
};

} // namespace kiru
