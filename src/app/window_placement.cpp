#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace kiru {

namespace {

// Frames are fitted by their inner rectangle before the window manager has
// given them a title bar: room for one is kept above.
constexpr int kTitleBarAllowance = 32;

} // namespace

WindowPlacement WindowPlacement::read(const QSettings &store)
{
    WindowPlacement placement;
    placement.normal = store.value(QLatin1String(kGeometryKey)).toRect();
    placement.maximized = store.value(QLatin1String(kMaximizedKey), false).toBool();
    return placement;
}

void WindowPlacement::write(QSettings &store) const
{
    store.setValue(QLatin1String(kGeometryKey), normal);
    store.setValue(QLatin1String(kMaximizedKey), maximized);
}

QRect fitWindowFrame(const QRect &wanted, const QList<QRect> &availableAreas)
{
    if (availableAreas.isEmpty())
        return wanted.isValid() ? wanted : QRect(QPoint(0, 0), WindowPlacement::kDefaultSize);
    QRect area = availableAreas.constFirst().adjusted(0, kTitleBarAllowance, 0, 0);
    QRect frame;
    if (wanted.isValid()) {
        // The screen holding most of the window: a saved frame on a screen
        // that is gone lands on the first one.
        qint64 best = 0;
        for (const QRect &candidate : availableAreas) {
            const QRect inner = candidate.adjusted(0, kTitleBarAllowance, 0, 0);
            const QRect shared = inner.intersected(wanted);
            const qint64 size = qint64(shared.width()) * shared.height();
            if (size > best) {
                best = size;
                area = inner;
            }
        }
        frame = wanted;
    } else {
        frame = QRect(QPoint(0, 0), WindowPlacement::kDefaultSize);
        frame.moveCenter(area.center());
    }
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width() + 1));
    frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height() + 1));
    return frame;
}

void restoreWindowPlacement(QWidget &window, const WindowPlacement &placement)
{
    QList<QRect> areas;
    // The primary screen first: a first start opens there.
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    window.setGeometry(fitWindowFrame(placement.normal, areas));
    if (placement.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

WindowPlacement currentWindowPlacement(const QWidget &window)
{
    WindowPlacement placement;
    placement.maximized = window.isMaximized();
    placement.normal = placement.maximized ? window.normalGeometry() : window.geometry();
    return placement;
}

} // namespace kiru
