#pragma once

#include <QString>

class QWidget;

namespace kiru {

// Qt shows a tool tip as rich text whenever it looks like markup, so a name
// such as "<b>Abebe</b>" from the web service would show bold (or load an
// image). Every text from outside goes into a tool tip through here: it is
// escaped and handed over as rich text, so it reads exactly as it was sent.
QString plainToolTip(const QString &text);
void setPlainToolTip(QWidget *widget, const QString &text);

} // namespace kiru
