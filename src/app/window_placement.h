#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QSettings;
class QWidget;

namespace kiru {

// Where the main window stands: its normal (not maximised) frame and whether
// it is maximised. Kept in the key-value store between runs.
struct WindowPlacement {
    static constexpr const char *kGeometryKey = "window_geometry";
    static constexpr const char *kMaximizedKey = "window_maximized";
    // The size of a first start, when the screen has room for it.
    static constexpr QSize kDefaultSize{1280, 800};

    QRect normal;
    bool maximized = false;

    static WindowPlacement read(const QSettings &store);
    void write(QSettings &store) const;
};

// Fits a wanted window rectangle (without its title bar) into the screens'
// available areas (each without task bars and docks, less room for a title
// bar): it stays on the screen holding most of it (the first screen when it
// is on none), no larger than that area and wholly inside it. Without a wanted frame it is the default size centred on
// the first screen. An empty list leaves the frame as it is.
QRect fitWindowFrame(const QRect &wanted, const QList<QRect> &availableAreas);

// A placement, fitted to the screens present, set on a window that is not
// shown yet (a placement without a frame gives the default size).
void restoreWindowPlacement(QWidget &window, const WindowPlacement &placement);
// The window's placement now (its normal frame when maximised).
WindowPlacement currentWindowPlacement(const QWidget &window);

} // namespace kiru
