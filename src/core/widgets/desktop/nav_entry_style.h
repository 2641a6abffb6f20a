#pragma once

#include <QString>

namespace kiru {

// The look of an entry of the wide header's navigation bar, for a selector:
// its label over a bottom border, bold white over amber when active, amber
// at medium weight over a transparent border otherwise.
QString navEntryStyleSheet(const QString &selector, bool active, int rightPadding = 12);

// Both looks for the header's entries (QPushButton "navEntry"), picked by
// their "kiruActive" property: one sheet on the bar holding them, parsed
// once, instead of a sheet of its own on every entry.
QString navEntriesStyleSheet();

} // namespace kiru
