#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <optional>

class QKeyEvent;

namespace kiru {

// How the app answers the keyboard, installed once by the root view:
// - the one focus ring (FocusRing) follows the focused control while the
//   keyboard is in use and goes away at the next mouse press, so a click
//   leaves no ring behind; text fields and drop-downs show their own focused
//   border instead;
// - Enter and Return press a focused button, as Space does;
// - scroll areas are no Tab stops of their own (their controls are);
// - a dialog or pop-up window that closes gives the focus back as
//   FocusReturn says, to the control that had it when it opened.
void installKeyboardInteraction();

// Whether the last input came from the keyboard rather than the mouse: a
// pop-up opened from the keyboard takes the focus.
bool keyboardInUse();

// Whether the widget has the focus and the keyboard is in use.
bool hasKeyboardFocus(const QWidget *widget);

// Tab in a window whose parts are built in any order: the controls follow
// one another as the user reads them. Each container's shown children go
// in rows from top to bottom and, within a row, from left to right (the
// children its layout places first, then those placed over them by hand),
// and each child's own controls come before the next child's, so a
// scrolling region is walked through as one block. Moves the focus to the
// next (or previous) control, scrolls it into view and returns whether
// there was one.
bool focusNextInReadingOrder(QWidget *window, bool forward);

// Marks a bar laid over the top of a scrolling view's content that stays
// on show while the content scrolls under it (a list's app bar). Tab meets
// it before the content, whatever has scrolled above it, and a control
// brought into view scrolls clear of it.
void markPinnedBar(QWidget *bar);

// Of `widgets` (inside `root`), the one a reader meets first: the topmost,
// then the leftmost. None for an empty list.
QWidget *firstInReadingOrder(const QWidget *root, const QList<QWidget *> &widgets);

// Scrolls the page's main scroll area (the largest one shown that can
// scroll) for a key no control used: Up, Down, Page Up, Page Down, Home and
// End. Returns whether the key was one of them and the page scrolled.
bool scrollPageByKey(QWidget *page, const QKeyEvent *key);

// Rests the focus on `holder`, a part of the page around a control that
// can take no focus for a while: the control that acted, disabled while its
// request runs or rebuilt with its view, or a view whose controls are still
// to come. When a control shows or comes back inside the holder while the
// focus still rests there, the focus goes on to `acted` if it is back, else
// to the control at `place` (in the holder, where the one that acted was in
// a view built again), else to the holder's first control; it waits while
// `acted` is still there but disabled. Anything else that takes the focus
// meanwhile ends the wait.
void holdFocusUntilAControlShows(QWidget *holder, QWidget *acted = nullptr, std::optional<QPoint> place = std::nullopt);

// Where the focus goes back to when a dialog, sheet or menu closes: the
// control that had it when it opened. Left to Qt, it would go to the
// window's first control (the page bar, where Space leaves the page)
// whenever that control is disabled or gone by then. A control disabled
// while the answer's action runs gets the focus back when it is enabled
// again (the focus rests around it meanwhile); one that is gone (its view
// was built again) gives way to the control now at its place, else the
// nearest control of its part of the page, else the page's title. When
// the page itself went (the answer opened another), the new page's arrival
// decides.
class FocusReturn {
public:
    FocusReturn() = default;
    explicit FocusReturn(QWidget *control);

    QWidget *control() const { return m_control; }
    void restore() const;

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_page;
    bool m_inPage = false;
    // The parts of the window around the control, innermost first.
    QList<QPointer<QWidget>> m_around;
    // The control's centre in the window.
    QPoint m_place;
};

// The control the focus ring shows around, if any (for tests and tools).
QWidget *focusRingTarget();

} // namespace kiru
