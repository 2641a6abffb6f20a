#include "core/widgets/desktop/nav_entry_style.h"

#include <QColor>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"

namespace kiru {

QString navEntryStyleSheet(const QString &selector, bool active, int rightPadding)
{
    const QString amber = AppColors::color(AppColors::kAmber).name();
    return QStringLiteral("%1 { background: transparent; border: none; border-bottom: 3px solid %2; border-radius: 0;"
                          " padding: 12px %3px 9px 12px; color: %4; font-size: %5; font-weight: %6; }")
        .arg(selector, active ? amber : QStringLiteral("transparent"))
        .arg(rightPadding)
        .arg(active ? QStringLiteral("white") : amber, AppFonts::cssSize(13.5))
        .arg(active ? 700 : 500);
}

QString navEntriesStyleSheet()
{
    return navEntryStyleSheet(QStringLiteral("QPushButton#navEntry"), false) +
           navEntryStyleSheet(QStringLiteral("QPushButton#navEntry[kiruActive=\"true\"]"), true);
}

} // namespace kiru
