/*
 * Keeps measured heights by width in m_heights and drops them when something else they depend on
 * changes: heightForWidth compares text, margin and indent on each call, while changeEvent catches
 * font, style and contents-rect changes.
 */
#include "core/widgets/word_wrapped_label.h"

#include <QEvent>

namespace kiru {

WordWrappedLabel::WordWrappedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
}

int WordWrappedLabel::heightForWidth(int width) const
{
    if (text() != m_measuredText || margin() != m_measuredMargin || indent() != m_measuredIndent) {
        m_measuredText = text();
        m_measuredMargin = margin();
        m_measuredIndent = indent();
        m_heights.clear();
    }
    return m_heights.at(width, [this](int wide) { return QLabel::heightForWidth(wide); });
}

void WordWrappedLabel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        // Cleared before the base class handles the event, so a layout request it raises measures
        // afresh.
        m_heights.clear();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

} // namespace kiru

#include "moc_word_wrapped_label.cpp"
