#pragma once

#include <QPointer>
#include <functional>

#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/frame_ticker.h"

namespace kiru {

class StatusBody;

// The scrolling surface of the book list: the app bar and the search row on
// top, then the grid of cards (or, in their place, a view for loading, an
// error or no results), then a small progress indicator while more listings
// can come. The search row scrolls away with the cards; the app bar scrolls
// away too but comes back as soon as the list scrolls back up. Every scroll
// (also a wheel turn on a list too short to move) is reported, so the page
// can ask for the next page near the end.
class BookGridView : public CatalogGridView {
    Q_OBJECT
public:
    // The widgets over the cards, built by the page under `surface` (the
    // view's viewport). `status` stands in place of the cards unless its
    // status is content (the cards).
    struct Overlays {
        QWidget *appBar = nullptr;
        QWidget *searchRow = nullptr;
        StatusBody *status = nullptr;
    };
    using OverlaysBuilder = std::function<Overlays(QWidget *surface)>;

    // Built where they stand: a widget tree moved under another parent once
    // built is polished again by the app's style sheet.
    explicit BookGridView(const OverlaysBuilder &buildOverlays, QWidget *parent = nullptr);

    // The number of cards while the status is content. `appended`: the
    // cards already shown stand for the same listings (a next page came).
    void showCards(int count, bool appended = false);
    // The loading, error or empty view in place of the cards; null while
    // the cards show.
    QWidget *body() const;
    // The progress indicator after the last card.
    void setLoadMoreShown(bool shown);
    bool isLoadMoreShown() const { return m_loadMoreShown; }

    // How far the end of the content is below the bottom of the view.
    int distanceToEnd() const;
    int headerHeight() const;
    // Where the app bar stands now: 0 when fully shown, down to minus its
    // height when scrolled away.
    int appBarOffset() const { return m_appBarOffset; }

Q_SIGNALS:
    void scrolled();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updatePadding();
    void placeOverlays();
    void onScrollValue(int value);
    void onStatusView(QWidget *view);
    bool showsStatus() const;

    QPointer<QWidget> m_appBar;
    QPointer<QWidget> m_searchRow;
    StatusBody *m_status = nullptr;
    QWidget *m_loadMore;
    FrameSubscription m_frames;
    bool m_loadMoreShown = false;
    int m_appBarOffset = 0;
    int m_lastValue = 0;
};

} // namespace kiru
