#pragma once

#include <QList>
#include <QWidget>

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
//   FocusReturn (focus_return.h) says, to the control that had it when it
//   opened;
// - the focus is never lost, nor left on an unnamed part of a window, when
//   the control that had it goes (hidden, deleted, replaced): it goes to
//   the nearest named control, else the page's title
//   (FocusReturn::nearbyTarget); the user's own Tab and clicks, text
//   fields, dialogs and menus keep theirs.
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

// The control the focus ring shows around, if any (for tests and tools).
QWidget *focusRingTarget();

} // namespace kiru
