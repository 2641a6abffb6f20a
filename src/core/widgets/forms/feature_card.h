#pragma once

#include <QWidget>
#include <functional>

namespace kiru {

// The flat card of list rows: a hairline border, radius 12, 16 from the
// sides and 6 above and below, the child inside a padding of 14; clickable
// (and reachable with Tab) when given an action.
QWidget *featureCard(QWidget *child, std::function<void()> onTap = {}, QWidget *parent = nullptr);

} // namespace kiru
