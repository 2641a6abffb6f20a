#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/catalog/presentation/states/authors_bloc.h"

class QAction;
class QLineEdit;
class QToolButton;

namespace kiru {

class PeriodicTimer;
class StatusBody;

// The author directory: a server search 280 ms after the last key (Enter
// at once), a list or a two-column grid, and each author opening their
// page (or, without an id, the listings under their name). F5 reloads;
// shown again after a page it opened changed something, it loads again
// quietly.
class AuthorsPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 280;

    explicit AuthorsPage(QWidget *parent = nullptr);
    ~AuthorsPage() override;

    AuthorsBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    QLineEdit *searchField() const { return m_field; }
    QAction *clearAction() const { return m_clear; }
    QToolButton *layoutToggle() const { return m_toggle; }
    bool showsGrid() const { return m_grid; }
    // The text of the last search handed to a load.
    QString currentSearch() const { return m_currentSearch; }
    // The author rows or cells on show, in order.
    QList<QWidget *> authorTiles() const;
    void refreshQuietly() override;

    // "1 book" / "N books" (grid) and "1 listing available" / "N listings
    // available" (list); every count but 1 takes the plural.
    static QString gridCountText(int count);
    static QString listCountText(int count);

private:
    QWidget *buildSearchBar();
    void onTextEdited();
    void searchNow(const QString &text);
    void clearSearch();
    void toggleLayout();
    void refreshToggle();
    void render();
    void showAuthors();
    QWidget *buildList(const QList<AuthorListItemEntity> &authors);
    QWidget *buildGrid(const QList<AuthorListItemEntity> &authors);
    QWidget *listRow(const AuthorListItemEntity &author);
    QWidget *gridCell(const AuthorListItemEntity &author);
    void openAuthor(const AuthorListItemEntity &author);
    void reload();

    std::shared_ptr<AuthorsBloc> m_bloc;
    StatusBody *m_status;
    QLineEdit *m_field = nullptr;
    QAction *m_clear = nullptr;
    QToolButton *m_toggle = nullptr;
    std::unique_ptr<PeriodicTimer> m_debounce;
    QString m_currentSearch;
    bool m_grid = false;
    QList<AuthorListItemEntity> m_shown;
    bool m_shownGrid = false;
    QList<QPointer<QWidget>> m_tiles;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
