/*
 * Lays out and paints a name with its verification mark as one row. VerifiedNameText does the
 * measuring, cutting and drawing, and VerifiedName wraps it as a widget that passes each change
 * through changed(). The mark's room is taken off the width before the name is cut, so a long name
 * loses letters and the mark stays.
 */
#include "core/widgets/brand/verified_name.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <limits>

#include "core/widgets/brand/verification_mark.h"

namespace kiru {

namespace {
constexpr qreal kMarkGap = 4;
}

bool VerifiedNameText::hasMark() const
{
    return isVerifiedKind(kind);
}

qreal VerifiedNameText::markSize() const
{
    return hasMark() ? verificationMarkSize(style) : 0;
}

qreal VerifiedNameText::naturalWidth() const
{
    if (isEmpty())
        return 0;
    const qreal text = QFontMetricsF(style.font()).horizontalAdvance(name);
    // A name 80 wide with a mark of 13 needs 80 + 4 + 13 = 97.
    return hasMark() ? text + kMarkGap + markSize() : text;
}

QString VerifiedNameText::shownName(qreal width) const
{
    // An advance not known: the name is always cut the usual way.
    return shownName(width, std::numeric_limits<qreal>::infinity());
}

QString VerifiedNameText::shownName(qreal width, qreal nameAdvance) const
{
    // In a width of 100 with a mark of 13 the name gets 83. A width of 10 would leave -7, which is
    // raised to 0 below.
    const qreal room = hasMark() ? width - kMarkGap - markSize() : width;
    return elidedRight(name, nameAdvance, style.font(), qMax<qreal>(0, room));
}

ShapedLine VerifiedNameText::shaped(qreal boxWidth) const
{
    if (isEmpty())
        return {};
    return shapeLine(shownName(boxWidth), style.font());
}

void VerifiedNameText::paint(QPainter &painter, const QRectF &box, Qt::Alignment align) const
{
    paint(painter, box, shaped(box.width()), align);
}

// The shaped line must come from this name and style, cut for this box's width: it is drawn as
// given, without another cut.
void VerifiedNameText::paint(QPainter &painter, const QRectF &box, const ShapedLine &shaped, Qt::Alignment align) const
{
    if (isEmpty())
        return;
    // Measured from the cut name, so the mark follows the last letter shown and does not sit at
    // the box's edge.
    const qreal rowWidth = hasMark() ? shaped.width + kMarkGap + markSize() : shaped.width;
    qreal x = box.left();
    if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - rowWidth) / 2;
    else if (align & Qt::AlignRight)
        x = box.right() - rowWidth;
    painter.save();
    painter.setFont(style.font());
    painter.setPen(style.color);
    const qreal lineHeight = style.lineAdvance();
    drawCentredStaticText(painter, QRectF(x, box.center().y() - lineHeight / 2, shaped.width + 1, lineHeight),
                          shaped.text);
    if (hasMark()) {
        const qreal m = markSize();
        // Reading the kind is allowed here because hasMark() is true only when it holds a value.
        paintVerificationMark(painter, QRectF(x + shaped.width + kMarkGap, box.center().y() - m / 2, m, m), *kind);
    }
    painter.restore();
}

VerifiedName::VerifiedName(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void VerifiedName::setName(const QString &name, const std::optional<QString> &kind)
{
    // Trimmed here because isEmpty() tests the bare length: a name of spaces must count as empty
    // and hide the view.
    m_text.name = name.trimmed();
    m_text.kind = kind;
    changed();
}

void VerifiedName::setTextStyle(const TextStyle &style)
{
    m_text.style = style;
    changed();
}

void VerifiedName::setTextAlignment(Qt::Alignment align)
{
    m_align = align;
    // Alignment does not alter the size hints, so a repaint is enough and changed() is not needed.
    update();
}

void VerifiedName::changed()
{
    setVisible(!m_text.isEmpty());
    setAccessibleName(m_text.name);
    setToolTip(m_text.hasMark() ? verificationTooltip(*m_text.kind) : QString());
    updateGeometry();
    update();
}

QSize VerifiedName::sizeHint() const
{
    if (m_text.isEmpty())
        return QSize(0, 0);
    return QSize(qCeil(m_text.naturalWidth()), qCeil(qMax(m_text.style.lineAdvance(), m_text.markSize())));
}

QSize VerifiedName::minimumSizeHint() const
{
    if (m_text.isEmpty())
        return QSize(0, 0);
    // With a mark of 13 the minimum is 37, which leaves the name 20 after the gap of 4; without a
    // mark the name has 24.
    return QSize(qCeil(m_text.markSize() + 24), sizeHint().height());
}

void VerifiedName::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_text.paint(painter, rect(), m_align);
}

} // namespace kiru

#include "moc_verified_name.cpp"
