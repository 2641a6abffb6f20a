/*
 * Keeps the full text apart from the lines it shows: showLines wraps the full text at the current
 * width and gives QLabel the result joined by newlines. A resize or a new full text leads there,
 * while layouts ask heightForWidth, which uses the same wrapped lines. Painting lays the shown
 * lines out once and draws that layout again until the text or the font changes.
 */
#include "core/widgets/clamped_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLine>
#include <QtMath>

#include "core/widgets/text_lines.h"

namespace kiru {

ClampedLabel::ClampedLabel(const QString &text, int maxLines, QWidget *parent)
    : QLabel(parent), m_fullText(text), m_maxLines(maxLines)
{
    setTextFormat(Qt::PlainText);
    // Screen readers get the whole text even when the shown lines end in an ellipsis.
    setAccessibleName(text);
    setText(text);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ClampedLabel::setFullText(const QString &text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    // The memo is keyed by width alone, so lines of the old text would be returned if it were
    // kept.
    m_wrapped.clear();
    setAccessibleName(text);
    showLines();
    updateGeometry();
}

int ClampedLabel::heightForWidth(int width) const
{
    const int lines = int(linesAt(width).size());
    // A text that wraps to no lines still takes the height of one.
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

void ClampedLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = text();
    // The drawing below covers just this plain case; a disabled label, right-to-left text, tabs or
    // another alignment go to QLabel.
    const bool plain = isEnabled() && margin() == 0 && indent() <= 0 && !shown.isEmpty() && !shown.isRightToLeft() &&
                       alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && !shown.contains(QLatin1Char('\t')) &&
                       !shown.contains(QLatin1Char('\r')) && !shown.contains(QChar(0x9c));
    if (!plain) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QFont drawnFont(font(), this);
    if (shown != m_drawnText || drawnFont != m_drawnFont) {
        m_drawnText = shown;
        m_drawnFont = drawnFont;
        QString laid = shown;
        // QTextLayout does not break a line at a newline, but does at a line separator.
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        m_drawn.setText(laid);
        m_drawn.setFont(drawnFont);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        m_drawn.setTextOption(option);
        m_drawn.setCacheEnabled(true);
        // Each line's top on a whole pixel, the font's leading between.
        const qreal leading = QFontMetricsF(drawnFont).leading();
        qreal top = -leading;
        m_drawn.beginLayout();
        for (QTextLine line = m_drawn.createLine(); line.isValid(); line = m_drawn.createLine()) {
            // Wide enough that nothing wraps a second time; the separators alone end the lines.
            line.setLineWidth(0x01000000);
            top = qCeil(top + leading);
            line.setPosition(QPointF(0, top));
            top += line.height();
        }
        m_drawn.endLayout();
    }
    // The lines that start within the box, centred down in it, cut to it
    // when they overflow.
    const QRect box = contentsRect();
    qreal height = 0;
    int count = 0;
    while (count < m_drawn.lineCount()) {
        const QTextLine line = m_drawn.lineAt(count++);
        height = line.y() + line.height();
        if (height >= box.height())
            break;
    }
    // Negative when the lines overflow: 34 of text in a box of 30 gives -2, so the clip takes 2
    // from the top and 2 from the bottom.
    const qreal down = (box.height() - height) / 2;
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const bool cut = height > box.height() || down < 0;
    if (cut)
        painter.setClipRect(box, Qt::IntersectClip);
    for (int i = 0; i < count; ++i)
        m_drawn.lineAt(i).draw(&painter, QPointF(box.x(), box.y() + down));
}

const QStringList &ClampedLabel::linesAt(int width) const
{
    const QFont current = font();
    // A font change is noticed here, on the next request, rather than through an event.
    if (current != m_wrappedFont) {
        m_wrappedFont = current;
        m_wrapped.clear();
    }
    // Widths of zero or less share the entry for 1.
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
