#pragma once

class QCoreApplication;
class QWidget;

namespace kiru {

// A drop-down, spin box, date field or slider changes its value under the
// wheel only while it has keyboard focus. Without focus the wheel goes on to
// the page around it, so scrolling a form over its controls scrolls the form
// instead of choosing values nobody picked. The wheel no longer gives the
// control focus either (Qt::StrongFocus instead of Qt::WheelFocus).
void acceptWheelOnlyWithFocus(QWidget *control);

// Every tab bar of the application, built by the kit or not, gets the same
// rule: a page scrolled over its tab bar keeps its tab. Installed once.
void acceptWheelOnlyWithFocusInTabBars(QCoreApplication &app);

} // namespace kiru
