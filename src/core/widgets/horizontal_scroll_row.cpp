/*
 * Keeps two edge buttons in step with a scroll area's hidden horizontal scroll bar. The scroll
 * position lives in that bar: arrow clicks, the wheel and focus moves all change it, and its
 * signals bring control back to syncEdges, which places the buttons and shows each one while there
 * is more to reach on its side. Resizes of the row and layout changes of its content lead to the
 * same method.
 */
#include "core/widgets/horizontal_scroll_row.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"

namespace kiru {

namespace {

constexpr int kEdgeWidth = 40;
constexpr int kArrowSize = 12;

// One edge of the row: the row fades out into the background under a
// chevron that scrolls on. The focus reaches every entry by Tab, so the
// arrow takes none.
class EdgeArrow : public QAbstractButton {
public:
    EdgeArrow(bool forward, const QColor &background, QWidget *parent)
        : QAbstractButton(parent), m_forward(forward), m_background(background)
    {
        setObjectName(forward ? QStringLiteral("scrollRowForward") : QStringLiteral("scrollRowBack"));
        setAccessibleName(forward ? QStringLiteral("Scroll right") : QStringLiteral("Scroll left"));
        setToolTip(accessibleName());
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        // Stays hidden until syncEdges finds something to scroll to on this side.
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Runs from the inner side to the outer edge, mirrored for the back arrow. The background
        // is solid from 0.45 on, so at 40 pixels wide the row shows through the first 18 and the
        // chevron stands on plain colour.
        QLinearGradient fade(m_forward ? 0 : width(), 0, m_forward ? width() : 0, 0);
        QColor clear = m_background;
        clear.setAlpha(0);
        fade.setColorAt(0, clear);
        fade.setColorAt(0.45, m_background);
        fade.setColorAt(1, m_background);
        painter.fillRect(rect(), fade);
        const bool light = m_background.lightnessF() > 0.5;
        const QColor arrow = light ? AppColors::color(AppColors::kNavy) : QColor(Qt::white);
        const qreal x = m_forward ? width() - kArrowSize - 6 : 6;
        const QRectF box(x, (height() - kArrowSize) / 2.0, kArrowSize, kArrowSize);
        AppIcons::paintGlyph(painter, box, m_forward ? Glyph::kChevronRight : Glyph::kChevronLeft,
                             isDown() ? arrow.darker(130) : arrow);
    }

private:
    bool m_forward;
    QColor m_background;
};

} // namespace

HorizontalScrollRow::HorizontalScrollRow(const QColor &background, QWidget *parent) : QScrollArea(parent)
{
    auto *content = new QWidget;
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The edges show that the row goes on; a scroll bar would only crowd it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    // Must come after setWidget, which turns the content's background filling on.
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    content->installEventFilter(this);

    // Children of the scroll area rather than of the content, so the arrows stay in place while
    // the row moves beneath them.
    m_back = new EdgeArrow(false, background, this);
    m_forward = new EdgeArrow(true, background, this);
    connect(m_back, &QAbstractButton::clicked, this, [this] { scrollByPage(-1); });
    connect(m_forward, &QAbstractButton::clicked, this, [this] { scrollByPage(1); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &HorizontalScrollRow::syncEdges);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &HorizontalScrollRow::syncEdges);
    // The signal covers the whole application; onFocusChanged picks out the widgets inside this
    // row.
    connect(qApp, &QApplication::focusChanged, this, &HorizontalScrollRow::onFocusChanged);
}

QSize HorizontalScrollRow::sizeHint() const
{
    return QSize(QScrollArea::sizeHint().width(), widget() ? widget()->sizeHint().height() : 0);
}

QSize HorizontalScrollRow::minimumSizeHint() const
{
    // Leaves room for both arrows, 80 pixels, so a layout can make the row narrower than its
    // content.
    return QSize(2 * kEdgeWidth, sizeHint().height());
}

bool HorizontalScrollRow::canScrollBack() const
{
    return horizontalScrollBar()->value() > horizontalScrollBar()->minimum();
}

bool HorizontalScrollRow::canScrollForward() const
{
    return horizontalScrollBar()->value() < horizontalScrollBar()->maximum();
}

void HorizontalScrollRow::scrollByPage(int direction)
{
    QScrollBar *bar = horizontalScrollBar();
    // Both edge widths are held back: in a viewport of 400 a page is 320, and an entry that began
    // under the forward fade at 360 lands at 40, just clear of the back one. The step is at least
    // 1 in a very narrow row, and the bar clamps the result to its range.
    bar->setValue(bar->value() + direction * qMax(1, viewport()->width() - 2 * kEdgeWidth));
}

void HorizontalScrollRow::wheelEvent(QWheelEvent *event)
{
    // Most mice only have the upright wheel: it moves the row sideways.
    const QPoint delta = event->angleDelta();
    // The stronger axis wins, and a tie goes to the upright wheel.
    const int steps = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    QScrollBar *bar = horizontalScrollBar();
    // With nothing to scroll the event is ignored, so the page around the row can take it.
    if (steps == 0 || bar->maximum() <= bar->minimum()) {
        event->ignore();
        return;
    }
    // A wheel notch is 120 units: with a single step of 20 and 3 lines it moves the row 60 pixels,
    // back for a positive delta. Multiplying before dividing keeps the smaller deltas of fine
    // wheels, such as 30 for 15 pixels.
    bar->setValue(bar->value() - steps * bar->singleStep() * QApplication::wheelScrollLines() / 120);
    event->accept();
}

void HorizontalScrollRow::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    syncEdges();
}

bool HorizontalScrollRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        syncEdges();
    return QScrollArea::eventFilter(watched, event);
}

void HorizontalScrollRow::syncEdges()
{
    const QRect area = viewport()->geometry();
    m_back->setGeometry(area.left(), area.top(), kEdgeWidth, area.height());
    // QRect::right() is the last pixel inside, hence the 1: for a viewport from 0 to 399 the
    // button starts at 360 and ends at 399.
    m_forward->setGeometry(area.right() - kEdgeWidth + 1, area.top(), kEdgeWidth, area.height());
    m_back->setVisible(canScrollBack());
    m_forward->setVisible(canScrollForward());
    m_back->raise();
    m_forward->raise();
}

void HorizontalScrollRow::onFocusChanged(QWidget *, QWidget *now)
{
    // Clear of the faded edges, so the focused entry reads in full.
    if (now && widget() && widget()->isAncestorOf(now))
        ensureWidgetVisible(now, kEdgeWidth, 0);
}

} // namespace kiru

#include "moc_horizontal_scroll_row.cpp"
