#pragma once

#include <QTextDocument>
#include <QWidget>

namespace kiru::test {

// What a widget's tool tip reads on screen: Qt shows a tool tip as rich text
// when it looks like markup, and as it is otherwise.
inline QString shownToolTip(const QWidget *widget)
{
    const QString tip = widget->toolTip();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// Names a hostile web service might send, as the tests use them.
inline QStringList markupLikeNames()
{
    return {QStringLiteral("<b>Hanna</b>"), QStringLiteral("<img src=\"x.png\"> Abebe"),
            QStringLiteral("Tom & Jerry &amp; <i>co</i>")};
}

} // namespace kiru::test
