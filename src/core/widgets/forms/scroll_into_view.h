#pragma once

class QWidget;

namespace kiru {

// Scrolls the nearest scroll area around `widget` just enough that the
// widget and `roomBelow` logical pixels under it are visible.
void scrollIntoView(QWidget *widget, int roomBelow);

// Keeps `roomBelow` pixels visible under the widget whenever `input` (the
// widget or an editor inside it) gains the keyboard focus.
void scrollIntoViewOnFocus(QWidget *input, QWidget *widget, int roomBelow);

} // namespace kiru
