#include "core/widgets/plain_tool_tip.h"

#include <QTextDocument>
#include <QWidget>

namespace kiru {

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void setPlainToolTip(QWidget *widget, const QString &text)
{
    widget->setToolTip(plainToolTip(text));
}

} // namespace kiru
