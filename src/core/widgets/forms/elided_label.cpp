/*
 * Keeps the whole text apart from the shortened one that QLabel draws, and shortens it anew
 * whenever the text, the width or the font changes.
 */
#include "core/widgets/forms/elided_label.h"

#include <QEvent>

#include "core/widgets/plain_tool_tip.h"

namespace kiru {

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Ignored lets a layout make the label narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setPlainToolTip(this, text);
    setAccessibleName(text);
    refresh();
    updateGeometry();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

QSize ElidedLabel::sizeHint() const
{
    // Measures the whole text; measuring the shown one would keep a shortened label from asking
    // for more width.
    return {fontMetrics().horizontalAdvance(m_fullText), fontMetrics().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refresh();
}

void ElidedLabel::refresh()
{
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, qMax(0, width())));
}

} // namespace kiru

#include "moc_elided_label.cpp"
