/*
 * Draws a rounded two-line outline around one widget at a time and keeps it in place. track picks
 * the surface the ring lies on, makes the ring its child and puts event filters on the control and
 * its ancestors up to that surface. Their events lead back to place, which recomputes the
 * geometry, or to track when the parent chain changed. unwatch must run before a new chain is
 * watched, so that filters left on the old one don't move the ring.
 */
#include "core/widgets/focus_ring.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>

#include "core/theme/app_colors.h"

namespace kiru {

namespace {
constexpr qreal kRadius = 8;
} // namespace

FocusRing::FocusRing(QWidget *parent) : QFocusFrame(parent)
{
    setObjectName(QStringLiteral("kiruFocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QWidget *FocusRing::surfaceFor(QWidget *target)
{
    QWidget *previous = target;
    for (QWidget *parent = target->parentWidget(); parent; previous = parent, parent = parent->parentWidget()) {
        if (parent->isWindow())
            return parent;
        // Only the viewport's descendants scroll, so a control placed in the scroll area beside
        // the viewport, such as a scroll bar, goes on to an outer surface.
        if (auto *scroll = qobject_cast<QAbstractScrollArea *>(parent); scroll && previous == scroll->viewport())
            return previous;
    }
    return target->window();
}

void FocusRing::track(QWidget *target)
{
    if (target == m_target && target)
        return place();
    unwatch();
    m_target = target;
    if (!target) {
        hide();
        return;
    }
    QWidget *surface = surfaceFor(target);
    if (parentWidget() != surface)
        setParent(surface);
    watch(target);
    place();
}

void FocusRing::watch(QWidget *target)
{
    // Ancestors are watched too, because moving one shifts the control on the surface without any
    // event reaching the control itself.
    for (QWidget *widget = target; widget && widget != parentWidget(); widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.append(widget);
    }
    if (parentWidget()) {
        parentWidget()->installEventFilter(this);
        m_watched.append(parentWidget());
    }
}

void FocusRing::unwatch()
{
    for (const QPointer<QWidget> &widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
}

void FocusRing::place()
{
    QWidget *surface = parentWidget();
    if (!m_target || !surface || !m_target->isVisible()) {
        hide();
        return;
    }
    const QRect control(m_target->mapTo(surface, QPoint(0, 0)), m_target->size());
    QRect ring = control.adjusted(-kOutset, -kOutset, kOutset, kOutset);
    // Where the surface would cut the ring off (a bar as tall as its
    // entries), the ring moves inwards over the control instead.
    ring = ring.intersected(surface->rect());
    // A 100 by 40 control at (10, 10) gets a ring of 108 by 48 at (6, 6). Under 8 px either way,
    // the two lines of opposite sides would no longer fit.
    if (ring.width() < 2 * kOutset || ring.height() < 2 * kOutset) {
        hide();
        return;
    }
    setGeometry(ring);
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    case QEvent::ParentChange:
        // Emptying m_target first gets past track's shortcut for an unchanged target, so the
        // surface and the watched chain are worked out again.
        if (m_target)
            track(std::exchange(m_target, nullptr));
        break;
    default:
        break;
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half its width keeps the white line on pixels
    // 0 to 2 and the navy one on 2 to 4.
    const qreal half = kLineWidth / 2.0;
    const QRectF outer = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setPen(QPen(Qt::white, kLineWidth));
    painter.drawRoundedRect(outer, kRadius + kLineWidth, kRadius + kLineWidth);
    painter.setPen(QPen(AppColors::color(AppColors::kNavy), kLineWidth));
    painter.drawRoundedRect(outer.adjusted(kLineWidth, kLineWidth, -kLineWidth, -kLineWidth), kRadius, kRadius);
}

} // namespace kiru

#include "moc_focus_ring.cpp"
