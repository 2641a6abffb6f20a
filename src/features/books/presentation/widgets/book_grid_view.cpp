#include "features/books/presentation/widgets/book_grid_view.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/images/image_painting.h"
#include "core/widgets/keyboard_focus.h"

namespace kiru {

namespace {

constexpr int kSideInset = 16;

// A fixed-height bar reports a smaller size hint than it takes.
int preferredHeight(const QWidget *widget)
{
    return qMax(widget->sizeHint().height(), widget->minimumHeight());
}
constexpr int kLoadMoreHeight = 56;

// The small progress indicator after the last card.
class LoadMoreIndicator : public QWidget {
public:
    explicit LoadMoreIndicator(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("booksLoadMore"));
        setAccessibleName(QStringLiteral("Loading more books"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintSpinner(painter, QRectF(rect()).center(), 22, 2.5, AppColors::color(AppColors::kNavy),
                     FrameTicker::instance().nowMs());
    }
};

} // namespace

BookGridView::BookGridView(const OverlaysBuilder &buildOverlays, QWidget *parent)
    : CatalogGridView(parent), m_loadMore(new LoadMoreIndicator(viewport()))
{
    setObjectName(QStringLiteral("booksGrid"));
    m_loadMore->hide();
    // Built in the order they stand, top down, so Tab goes the same way.
    const Overlays overlays = buildOverlays(viewport());
    m_appBar = overlays.appBar;
    m_searchRow = overlays.searchRow;
    m_status = overlays.status;
    Q_ASSERT(m_appBar->parent() == viewport() && m_searchRow->parent() == viewport() &&
             m_status->parent() == viewport());
    // It comes back over the cards whenever the list scrolls up.
    markPinnedBar(m_appBar);
    // The row grows while its suggestions are open, pushing the cards down.
    m_searchRow->installEventFilter(this);
    // A wheel over the loading, error or empty view counts as a scroll too.
    m_status->installEventFilter(this);
    connect(m_status, &StatusBody::viewChanged, this, &BookGridView::onStatusView);
    onStatusView(m_status->view());
    // The overlays follow each scroll step from here, once: the scroll area's
    // own reaction to the bar, which places the cards, runs before this one.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &BookGridView::onScrollValue);
    updatePadding();
}

int BookGridView::headerHeight() const
{
    return preferredHeight(m_appBar) + preferredHeight(m_searchRow);
}

void BookGridView::updatePadding()
{
    setPadding(QMargins(kSideInset, headerHeight(), kSideInset,
                        shellScrollBottomPadding(ViewInsets::of(this), m_loadMoreShown ? kLoadMoreHeight : 0)));
    placeOverlays();
}

void BookGridView::showCards(int count, bool appended)
{
    if (appended)
        growTo(count);
    else
        setCount(count);
    placeOverlays();
}

bool BookGridView::showsStatus() const
{
    return m_status->status() != BodyStatus::content;
}

QWidget *BookGridView::body() const
{
    return showsStatus() ? m_status->view() : nullptr;
}

void BookGridView::onStatusView(QWidget *view)
{
    if (!showsStatus()) {
        m_status->hide();
        placeOverlays();
        return;
    }
    setCount(0);
    if (view)
        view->installEventFilter(this);
    m_status->show();
    placeOverlays();
}

void BookGridView::setLoadMoreShown(bool shown)
{
    if (m_loadMoreShown == shown)
        return;
    m_loadMoreShown = shown;
    updatePadding();
}

int BookGridView::distanceToEnd() const
{
    const QScrollBar *bar = verticalScrollBar();
    return bar->maximum() - bar->value();
}

void BookGridView::onScrollValue(int value)
{
    const int delta = value - m_lastValue;
    m_lastValue = value;
    const int appBarHeight = preferredHeight(m_appBar);
    // Scrolling down moves the bar away with the content; any scroll back up
    // shows it again at once.
    if (delta > 0)
        m_appBarOffset = qMax(-appBarHeight, m_appBarOffset - delta);
    else if (delta < 0)
        m_appBarOffset = 0;
    placeOverlays();
    Q_EMIT scrolled();
}

void BookGridView::placeOverlays()
{
    const int width = viewport()->width();
    const int top = verticalScrollBar()->value();
    const int appBarHeight = preferredHeight(m_appBar);
    const int header = appBarHeight + preferredHeight(m_searchRow);
    m_searchRow->setGeometry(0, appBarHeight - top, width, header - appBarHeight);
    m_searchRow->show();
    if (showsStatus()) {
        const int bodyTop = header - top;
        m_status->setGeometry(0, bodyTop, width, qMax(viewport()->height() - bodyTop, 120));
        m_status->lower();
    }
    if (m_loadMoreShown && !showsStatus() && count() > 0) {
        const CatalogGridSpec grid = spec();
        const int inner = qMax(0, width - 2 * kSideInset);
        const int end = header + grid.contentHeight(inner, count()) - top;
        m_loadMore->setGeometry(0, end, width, kLoadMoreHeight);
        m_loadMore->show();
        m_loadMore->raise();
        if (isVisible() && !m_frames.isActive())
            m_frames.start(m_loadMore, [this] { m_loadMore->update(); });
    } else {
        m_loadMore->hide();
        m_frames.stop();
    }
    m_appBar->setGeometry(0, m_appBarOffset, width, appBarHeight);
    m_appBar->show();
    m_appBar->raise();
}

void BookGridView::resizeEvent(QResizeEvent *event)
{
    CatalogGridView::resizeEvent(event);
    placeOverlays();
}

bool BookGridView::viewportEvent(QEvent *event)
{
    // A wheel turn counts as a scroll even when the list is too short to
    // move, so a short first page can still ask for more.
    if (event->type() == QEvent::Wheel)
        Q_EMIT scrolled();
    return CatalogGridView::viewportEvent(event);
}

bool BookGridView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_status || watched == m_status->view()) && event->type() == QEvent::Wheel)
        Q_EMIT scrolled();
    if (watched == m_searchRow && event->type() == QEvent::LayoutRequest)
        updatePadding();
    return CatalogGridView::eventFilter(watched, event);
}

void BookGridView::showEvent(QShowEvent *event)
{
    CatalogGridView::showEvent(event);
    placeOverlays();
}

void BookGridView::hideEvent(QHideEvent *event)
{
    m_frames.stop();
    CatalogGridView::hideEvent(event);
}

} // namespace kiru

#include "moc_book_grid_view.cpp"
