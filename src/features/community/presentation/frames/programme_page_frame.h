#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QTabBar;
class QWidget;

namespace kiru {

class KiruAppBar;
struct TextStyle;

// Lays out a programme page: the page background, an app bar with the
// title in the app-bar title style above the page's body (its status body,
// or a guard around it), and F5,
// which runs `reload` while the page is the one on show. Returns the app
// bar (the page shows its back button when the router can pop).
KiruAppBar *frameProgrammePage(QWidget *page, const QString &title, QWidget *body, std::function<void()> reload);

// A plain-text, word-wrapped label in a style, named for tests.
QLabel *programmeLabel(const QString &text, const TextStyle &style, const QString &objectName);

// Tabs of a programme list (not expanding, without a base line) and the
// navy strip under the app bar that carries them, named for tests.
QTabBar *programmeTabBar(const QStringList &labels, const QString &objectName, const QString &accessibleName);
QWidget *programmeTabStrip(QTabBar *tabs, const QString &objectName);

} // namespace kiru
