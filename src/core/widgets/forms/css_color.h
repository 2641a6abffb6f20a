#pragma once

#include <QColor>
#include <QString>

namespace kiru {

// A colour as a style sheet value, with its alpha.
inline QString cssColor(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace kiru
