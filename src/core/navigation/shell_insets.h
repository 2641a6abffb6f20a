#pragma once

#include <QMargins>
#include <QWidget>

namespace kiru {

// The bottom insets a scrolling page keeps clear: the part of the view an
// on-screen keyboard covers and the system's own padding. A desktop window
// has neither, so both are 0 there; the rules still hold for any values.
struct ViewInsets {
    int bottomInset = 0;
    int bottomPadding = 0;

    static ViewInsets of(const QWidget *widget);
};

inline constexpr int kKeyboardOpenInset = 80;
inline constexpr int kBottomClearance = 16;

bool shellKeyboardOpen(const ViewInsets &insets);
// The clearance that keeps the end of scrolling content off the bottom edge.
int shellFloatingNavClearance(const ViewInsets &insets);
int shellScrollBottomPadding(const ViewInsets &insets, int extra = 0);
// Padding of a page's scrolling content.
QMargins shellScrollInsets(const ViewInsets &insets, int horizontal, int top, int extra = 0);
// Space a filter sheet keeps below its content.
int filterSheetBottomInset(const ViewInsets &insets);

// An empty strip as tall as the bottom padding, the last item of a scrolling page.
class ShellBottomClearance : public QWidget {
    Q_OBJECT
public:
    explicit ShellBottomClearance(QWidget *parent = nullptr);
};

} // namespace kiru
