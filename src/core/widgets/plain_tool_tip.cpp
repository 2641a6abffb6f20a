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
    // Screen readers take the tool tip as the description, markup and all:
    // they get the plain text instead, unless the widget was given a
    // description of its own.
    static constexpr char kShownText[] = "kiruPlainToolTip";
    const QString description = widget->accessibleDescription();
    if (description.isEmpty() || description == widget->property(kShownText).toString())
        widget->setAccessibleDescription(text);
    widget->setProperty(kShownText, text);
    widget->setToolTip(plainToolTip(text));
}

} // namespace kiru
