/*
 * Writes the style sheet text for navigation entries and switches an entry between its two looks.
 * The sheet holds a plain rule and a more specific one for "kiruActive" set to true;
 * setNavEntryActive changes that property and polishes the entry again.
 */
#include "core/widgets/desktop/nav_entry_style.h"

#include <QColor>
#include <QStyle>
#include <QWidget>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"

namespace kiru {

QString navEntryStyleSheet(const QString &selector, bool active, int rightPadding)
{
    const QString amber = AppColors::color(AppColors::kAmber).name();
    // Bottom padding 9 plus the 3px border equals the top padding of 12, which keeps the label
    // vertically centred.
    return QStringLiteral("%1 { background: transparent; border: none; border-bottom: 3px solid %2; border-radius: 0;"
                          " padding: 12px %3px 9px 12px; color: %4; font-size: %5; font-weight: %6; }")
        .arg(selector, active ? amber : QStringLiteral("transparent"))
        .arg(rightPadding)
        .arg(active ? QStringLiteral("white") : amber, AppFonts::cssSize(13.5))
        .arg(active ? 700 : 500);
}

QString navEntriesStyleSheet(const QString &selector, int rightPadding)
{
    return navEntryStyleSheet(selector, false, rightPadding) +
           navEntryStyleSheet(selector + QStringLiteral("[kiruActive=\"true\"]"), true, rightPadding);
}

bool isNavEntryActive(const QWidget *entry)
{
    // An entry never marked has no such property and reads as inactive.
    return entry->property("kiruActive").toBool();
}

bool setNavEntryActive(QWidget *entry, bool active)
{
    if (isNavEntryActive(entry) == active)
        return false;
    entry->setProperty("kiruActive", active);
    // The sheet reads the property when the entry is polished.
    entry->style()->unpolish(entry);
    entry->style()->polish(entry);
    return true;
}

} // namespace kiru
