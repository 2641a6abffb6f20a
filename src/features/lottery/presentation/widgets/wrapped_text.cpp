/*
 * Breaks a text into lines with one shared layout, measures it at the widths a widget asks about,
 * and paints it. The base font has to be set before anything is measured or drawn, because that
 * step fills the layout and takes the unbroken size. Measuring may leave the layout broken at some
 * other width than the painted one, so drawing first makes the lines match its row.
 */
#include "features/lottery/presentation/widgets/wrapped_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QTextLine>
#include <QTextOption>
#include <QWidget>
#include <QtMath>

namespace kiru {

namespace {

// A width that breaks no line (a label's "as wide as it likes").
constexpr int kUnbrokenWidth = QWIDGETSIZE_MAX;

// Rounds outward to whole pixels, so 40.2 by 17.5 becomes 41 by 18 and no part of a line is lost.
QSize alignedTextSize(const QSizeF &size)
{
    return QRectF(QPointF(0, 0), size).toAlignedRect().size();
}

} // namespace

WrappedText::WrappedText(QString text, TextStyle style)
    : m_text(std::move(text)), m_style(std::move(style)), m_fitsFrom(kUnbrokenWidth)
{
}

void WrappedText::setBaseFont(const QFont &base)
{
    m_font = m_style.font().resolve(base);
    // Qt's text drawing shows line feeds as line breaks and tabs and
    // carriage returns as spaces.
    QString laid = m_text;
    for (QChar &c : laid) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\r' || c == u'\t')
            c = u' ';
    }
    m_layout.setText(laid);
    m_layout.setFont(m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    // Sizes kept from the former font no longer hold, and the unbroken size must be taken anew
    // before the fitting width is worked out from it.
    m_measured.clear();
    breakAt(kUnbrokenWidth);
    m_unbroken = m_natural;
    // The right bearing counts because a last glyph may reach past its advance: a width of 100.3
    // and a bearing of -1.2 give 102, plus one is 103. Right-to-left lines are placed from the
    // right edge, so their unbroken layout cannot serve a narrower row.
    m_fitsFrom = isRightToLeft() ? kUnbrokenWidth
                                 : qCeil(m_unbroken.width() + qAbs(QFontMetricsF(m_font).minRightBearing())) + 1;
}

QSizeF WrappedText::sizeAt(int width)
{
    if (width >= m_fitsFrom)
        return m_unbroken;
    for (const auto &[measuredWidth, size] : m_measured) {
        if (measuredWidth == width)
            return size;
    }
    breakAt(width);
    // The entry added first goes first; a hit does not renew it.
    if (m_measured.size() == kRemembered)
        m_measured.erase(m_measured.begin());
    m_measured.emplace_back(width, m_natural);
    return m_natural;
}

int WrappedText::heightAt(int width)
{
    return alignedTextSize(sizeAt(width)).height();
}

void WrappedText::breakForDrawing(int width)
{
    // Unbroken lines serve every width from `m_fitsFrom` up, so widening a row there costs no new
    // layout.
    if (width == m_brokenAt || (m_brokenAt == kUnbrokenWidth && width >= m_fitsFrom))
        return;
    breakAt(width >= m_fitsFrom ? kUnbrokenWidth : width);
}

void WrappedText::breakAt(int width)
{
    m_brokenAt = width;
    const QFontMetricsF metrics(m_font);
    // An empty text still takes one line's height, and the layout is left alone.
    if (m_text.isEmpty()) {
        m_natural = QSizeF(0, metrics.height());
        return;
    }
    const qreal leading = metrics.leading();
    qreal height = -leading;
    qreal widest = 0;
    m_layout.beginLayout();
    for (;;) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(qMax(0, width));
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        widest = qMax(widest, line.naturalTextWidth());
    }
    m_layout.endLayout();
    m_natural = QSizeF(widest, height);
}

QSize WrappedText::preferred()
{
    const QFontMetrics metrics(m_font);
    const int wide = metrics.averageCharWidth() * 80;
    QSize box = alignedTextSize(sizeAt(wide));
    // With 7-pixel average characters the widths tried are 560, 280 and 140. A one-line text 200
    // wide skips the 280 step, being no wider than that, and is then measured at 140.
    if (box.height() < 4 * metrics.lineSpacing() && box.width() > wide / 2)
        box = alignedTextSize(sizeAt(wide / 2));
    if (box.height() < 2 * metrics.lineSpacing() && box.width() > wide / 4)
        box = alignedTextSize(sizeAt(wide / 4));
    return box;
}

QSize WrappedText::minimum(const QSize &preferredSize, int atLeast)
{
    const QSize whole = alignedTextSize(m_unbroken);
    // Width 0 breaks at every chance, so the widest line left is the longest word.
    const int width = whole.width() <= atLeast ? whole.width() : alignedTextSize(sizeAt(0)).width();
    return QSize(width, qMin(preferredSize.height(), whole.height()));
}

void WrappedText::draw(QPainter &painter, const QRect &row)
{
    if (m_text.isEmpty())
        return;
    breakForDrawing(row.width());
    const QSizeF size = m_natural;
    // Negative when the text is taller than the row; the overflow is then shared between top and
    // bottom and clipped.
    const qreal down = (row.height() - size.height()) / 2;
    const bool cut = size.width() > row.width() || down < 0;
    if (cut) {
        painter.save();
        painter.setClipRect(row, Qt::IntersectClip);
    }
    painter.setPen(m_style.color);
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        line.draw(&painter, QPointF(row.x(), row.y() + down));
    }
    if (cut)
        painter.restore();
}

} // namespace kiru
