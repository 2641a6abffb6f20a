#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace kiru {

// The lines a text wraps into at a width, at most maxLines of them; when the
// text needs more, the last line kept ends with an ellipsis.
QStringList wrapLines(const QString &text, const QFont &font, qreal width, int maxLines);

} // namespace kiru
