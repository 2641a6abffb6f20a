#pragma once

class QWidget;

namespace kiru {

// Painted controls show their focus ring only when the focus came from the
// keyboard (Tab, Backtab), not when a click or the window's first focus put
// it there. Call track once; the widget repaints when the answer changes.
void trackKeyboardFocus(QWidget *widget);
bool hasKeyboardFocus(const QWidget *widget);

} // namespace kiru
