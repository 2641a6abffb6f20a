#pragma once

#include <QString>
#include <functional>

class QCoreApplication;
class QTabBar;

namespace kiru {

// Runs `setUp` once on every tab bar of the application as it is first
// polished, before it is shown, whoever builds it. `name` tells one set-up
// from another: asking again under the same name changes nothing.
void setUpEveryTabBar(QCoreApplication &app, const QString &name, std::function<void(QTabBar *)> setUp);

} // namespace kiru
