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
    m_wrapped.clear();
    setAccessibleName(text);
    showLines();
    updateGeometry();
}

int ClampedLabel::heightForWidth(int width) const
{
    const int lines = int(linesAt(width).size());
    return qMax(1, lines) * fontMetrics().lineSpacing();
}

QSize ClampedLabel::sizeHint() const
{
    return QSize(width(), int(text().count(QLatin1Char('\n')) + 1) * fontMetrics().lineSpacing());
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

const QStringList &ClampedLabel::linesAt(int width) const
{
    const QFont current = font();
    if (current != m_wrappedFont) {
        m_wrappedFont = current;
        m_wrapped.clear();
    }
    return m_wrapped.at(qMax(1, width), [&](int wide) { return wrapLines(m_fullText, current, wide, m_maxLines); });
}

void ClampedLabel::showLines()
{
    const QString shown = linesAt(width()).join(QLatin1Char('\n'));
    if (shown != text())
        setText(shown);
}

} // namespace kiru

#include "moc_clamped_label.cpp"
