#pragma once

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/home/domain/entities/home_feed_entity.h"

class QScrollArea;
class QStackedLayout;

namespace kiru {

class AppRouter;
class CatalogGridView;
class CircularProgress;
class ErrorView;
class HomeBloc;
class HomeHero;
class HomeSearchBand;
class HomeServicesRow;
class LoadingView;
class WebsiteDesktopFooter;

// One grid of books with its title: the marketplace's cards (built only in
// view) and "View All Books", or "No featured books yet" without books.
class HomeBookGridSection : public QWidget {
    Q_OBJECT
public:
    HomeBookGridSection(const QString &title, const QString &subtitle, const QList<BookEntity> &books,
                        QWidget *parent = nullptr);

    CatalogGridView *grid() const { return m_grid; }
    const QList<BookEntity> &books() const { return m_books; }

private:
    QList<BookEntity> m_books;
    CatalogGridView *m_grid = nullptr;
};

// The page the app opens on: the app-wide home feed as one long scrolling
// page. The skeleton shows on the very first load, the error view when
// nothing could be loaded, otherwise the feed (also while a reload runs or
// after it failed). F5 refreshes it, with an indicator until that load ends.
// Going to Home starts at the top; Back to it returns to where the user was.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(QWidget *parent = nullptr);
    ~HomePage() override;

    // The desktop's pull to refresh.
    void refresh();
    bool isRefreshing() const { return !m_refreshes.isEmpty(); }

    QScrollArea *scrollArea() const { return m_scroll; }
    HomeHero *hero() const { return m_hero; }
    bool showsWideLayout() const { return m_shownWide; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void showFeed(const HomeFeedEntity &feed);
    void buildContent();
    void rebuildSections(const HomeFeedEntity &feed, bool wide);
    void placeGridCards();
    void watchNavigation();
    void followLocation();

    std::shared_ptr<HomeBloc> m_bloc;
    QStackedLayout *m_stack = nullptr;
    LoadingView *m_loading = nullptr;
    ErrorView *m_error = nullptr;
    QScrollArea *m_scroll = nullptr;
    HomeHero *m_hero = nullptr;
    HomeSearchBand *m_search = nullptr;
    HomeServicesRow *m_services = nullptr;
    QWidget *m_sections = nullptr;
    WebsiteDesktopFooter *m_footer = nullptr;
    QWidget *m_bottomSpace = nullptr;
    CircularProgress *m_refreshIndicator = nullptr;
    QList<QPointer<CatalogGridView>> m_grids;
    std::optional<HomeFeedEntity> m_shownFeed;
    bool m_shownWide = false;
    QSet<quint64> m_refreshes;
    QPointer<AppRouter> m_router;
    bool m_watchesBack = false;
    // Back has just brought the page to the top of its stack again.
    bool m_backedTo = false;
};

} // namespace kiru
