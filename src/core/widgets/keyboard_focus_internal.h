#pragma once

class QWidget;

// What the keyboard interaction (keyboard_focus.cpp) shares with the focus
// given back after a pop-up (focus_return.cpp) and the focus of a page that
// arrives (page_arrival_focus.cpp); not for use outside core/widgets.
namespace kiru::focus_detail {

// Scrolls every scrolling view around the widget, innermost first, so that
// it shows, clear of the bars pinned over a view's top.
void bringIntoView(QWidget *widget);

// Whether the widget takes typed text (a field, a text box, a number box).
bool takesTyping(const QWidget *widget);

// Whether the widget lies in the page bar (Back, Parent page, Reload page
// above every page).
bool inPageBar(const QWidget *widget);

// Keeps the focus on a named control when what held it goes (a control
// hidden or built again, a pop-up closed); installed once with the keyboard
// interaction (focus_keeper.cpp).
void installFocusKeeper();

} // namespace kiru::focus_detail
