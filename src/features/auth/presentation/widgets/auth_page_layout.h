#pragma once

#include <QString>
#include <QVariant>

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kiru {

class KiruAppBar;

// Lays out a page of the sign-in area: the app bar on top and, on the light
// page background below it, a column at most `maxWidth` wide, centred both
// ways. Returns the column for the page's content.
QVBoxLayout *centredAuthPage(QWidget *page, KiruAppBar *appBar, int maxWidth);

// A page area that scrolls down, on the page background, holding a column
// at most `maxWidth` wide and centred across; `column` receives the
// column's layout.
QScrollArea *centredScrollColumn(QWidget *parent, int maxWidth, QVBoxLayout **column);

// A button of the kit's looks (`variant` is its kiruVariant: "filled",
// "primary", "text", ...), named for tests and tools.
QPushButton *authButton(const QString &label, const char *variant, const QString &objectName,
                        QWidget *parent = nullptr);

// Closes a sign-in page that is on top: pops it with the result, or, when
// there is no page beneath (it was opened by its address), goes to "/login".
enum class AuthPageExit { NotOnTop, Popped, WentToLogin };
AuthPageExit leaveAuthPage(QWidget *page, const QVariant &result = {});

} // namespace kiru
