#pragma once

#include <QString>

class QWidget;

namespace kiru {

// The look of an entry of the wide header's navigation bar, for a selector:
// its label over a bottom border, bold white over amber when active, amber
// at medium weight over a transparent border otherwise.
QString navEntryStyleSheet(const QString &selector, bool active, int rightPadding = 12);

// Both looks for the entries `selector` matches, picked by their "kiruActive"
// property: one sheet, parsed once, instead of a sheet set again on every
// change of the active entry.
QString navEntriesStyleSheet(const QString &selector = QStringLiteral("QPushButton#navEntry"), int rightPadding = 12);
// Marks an entry styled by that sheet active or not and, when that changes,
// polishes it again so its look follows. Returns whether it changed.
bool setNavEntryActive(QWidget *entry, bool active);
bool isNavEntryActive(const QWidget *entry);

} // namespace kiru
