#include "core/widgets/clamped_label.h"

#include "core/widgets/text_lines.h"

namespace kiru {

ClampedLabel::ClampedLabel(const QString &text, int maxLines, QWidget *parent)
    : QLabel(parent), m_fullText(text), m_maxLines(maxLines)
{
    setTextFormat(Qt::PlainText);
    setAccessibleName(text);
    setText(text);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ClampedLabel::setFullText(const QString &text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    setAccessibleName(text);
    showLines();
    updateGeometry();
}

int ClampedLabel::heightForWidth(int width) const
{
    const int lines = int(wrapLines(m_fullText, font(), qMax(1, width), m_maxLines).size());
    return qMax(1, lines) * fontMetrics().lineSpacing();
}

QSize ClampedLabel::minimumSizeHint() const
{
    return QSize(0, fontMetrics().lineSpacing());
}

void ClampedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showLines();
}

void ClampedLabel::showLines()
{
    const QString shown = wrapLines(m_fullText, font(), qMax(1, width()), m_maxLines).join(QLatin1Char('\n'));
    if (shown != text())
        setText(shown);
}

} // namespace kiru

#include "moc_clamped_label.cpp"
