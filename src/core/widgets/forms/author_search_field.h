#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/lookups/author_catalog_book_entity.h"
#include "core/lookups/author_hit_entity.h"
#include "core/state/latest_request.h"

class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace kiru {

class AuthorBookList;
class LineEditTrailing;
class CircularProgress;

struct AuthorSearchFieldOptions {
    QString label{};
    std::function<void(int, const QString &)> onAuthorSelected{};
    // Every edit by the user, before any search runs.
    std::function<void(const QString &)> onQueryChanged{};
    // Without it the field offers no books.
    std::function<void(const AuthorCatalogBookEntity &)> onBookSelected{};
    std::optional<QString> initialName{};
    std::optional<int> initialAuthorId{};
};

// The author field of listing forms: the user types part of a name, picks
// one of the platform's authors from the matches, and may then pick one of
// that author's catalogue books to prefill the form. Only the newest search
// may change the matches.
class AuthorSearchField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 280;

    explicit AuthorSearchField(AuthorSearchFieldOptions options, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;

    const QList<AuthorHitEntity> &hits() const { return m_hits; }
    const QList<AuthorCatalogBookEntity> &books() const { return m_books; }
    std::optional<int> pickedAuthorId() const { return m_authorId; }
    std::optional<int> pickedBookId() const { return m_bookId; }
    bool isSearching() const { return m_searching; }
    bool isLoadingBooks() const { return m_loadingBooks; }
    bool showsAuthorCheck() const;
    // The rows of the matches list.
    QList<QWidget *> hitRows() const;
    AuthorBookList *bookList() const { return m_bookList; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onEdited(const QString &text);
    void closeHits();
    QCoro::Task<> search(QString text);
    void pickAuthor(const AuthorHitEntity &hit);
    QCoro::Task<> loadBooks(int authorId);
    void pickBook(const AuthorCatalogBookEntity &book);
    void refresh();
    void setHits(const QList<AuthorHitEntity> &hits);

    AuthorSearchFieldOptions m_options;
    QLineEdit *m_edit = nullptr;
    LineEditTrailing *m_trailing = nullptr;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_check = nullptr;
    QFrame *m_hitsBox = nullptr;
    QScrollArea *m_hitsList = nullptr;
    QVBoxLayout *m_hitRows = nullptr;
    AuthorBookList *m_bookList = nullptr;
    QTimer m_debounce;
    QString m_pendingText;

    QList<AuthorHitEntity> m_hits;
    QList<AuthorCatalogBookEntity> m_books;
    std::optional<int> m_authorId;
    std::optional<int> m_bookId;
    bool m_searching = false;
    bool m_loadingBooks = false;
    bool m_booksLoaded = false; // a books load ended since the author was picked
    bool m_bookShownAsPicked = false;
    bool m_closeOnRelease = false; // a press outside came while the matches showed
    LatestRequest m_searches;
    LatestRequest m_bookLoads;
};

} // namespace kiru
