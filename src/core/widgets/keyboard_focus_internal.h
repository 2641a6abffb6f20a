#pragma once

class QWidget;

// What the keyboard interaction (keyboard_focus.cpp) shares with the focus
// given back after a pop-up (focus_return.cpp); not for use outside
// core/widgets.
namespace kiru::focus_detail {

// Scrolls every scrolling view around the widget, innermost first, so that
// it shows, clear of the bars pinned over a view's top.
void bringIntoView(QWidget *widget);

} // namespace kiru::focus_detail
