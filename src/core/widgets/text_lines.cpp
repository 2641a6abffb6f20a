#include "core/widgets/text_lines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace kiru {

QStringList wrapLines(const QString &text, const QFont &font, qreal width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty() || maxLines < 1 || width <= 0)
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastStart = 0;
    bool more = false;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines) {
            more = true;
            break;
        }
        lastStart = line.textStart();
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (more && !lines.isEmpty()) {
        const QFontMetricsF metrics(font);
        // The rest of the text is wider than the line, so eliding it cuts it
        // there and ends it with the ellipsis.
        lines.last() = metrics.elidedText(text.mid(lastStart).simplified(), Qt::ElideRight, width);
    }
    return lines;
}

QString elidedRight(const QString &text, qreal advance, const QFont &font, qreal width)
{
    // The metrics measure a text with a line separator or length variants
    // in part: such a text is always cut the usual way.
    if (advance <= width && !text.contains(QChar::LineSeparator) && !text.contains(QLatin1Char('\x9c')))
        return text;
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

QStaticText plainStaticText(const QString &text, const QFont &font)
{
    QStaticText shaped(text);
    shaped.setTextFormat(Qt::PlainText);
    shaped.prepare(QTransform(), font);
    return shaped;
}

ShapedLine shapeLine(const QString &text, const QFont &font)
{
    return ShapedLine{plainStaticText(text, font), QFontMetricsF(font).horizontalAdvance(text)};
}

void drawCentredStaticText(QPainter &painter, const QRectF &box, const QStaticText &text)
{
    painter.drawStaticText(QPointF(box.left(), box.top() + (box.height() - text.size().height()) / 2), text);
}

} // namespace kiru
