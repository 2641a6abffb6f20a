/*
 * Turns a count into a short label and paints it as a rounded pill. CountPill measures and draws
 * without being a widget, so other painters can use it; UnreadCountBadge builds one afresh from
 * its count and size whenever it is measured or painted. An empty label means no badge, which
 * hides the widget and gives it zero size.
 */
#include "core/widgets/brand/unread_count_badge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"

namespace kiru {

QString countBadgeLabel(int count)
{
    if (count < 1)
        return {};
    if (count >= 100)
        return QStringLiteral("99+");
    return QString::number(count);
}

namespace {
QFont pillFont(qreal size)
{
    QFont font = AppFonts::body(size * 0.62, QFont::ExtraBold);
    return font;
}
} // namespace

QSizeF CountPill::pillSize() const
{
    const qreal textWidth = QFontMetricsF(pillFont(size)).horizontalAdvance(label);
    // Half of size is added as side room. At size 18, a label 8 wide needs 17 and stays an 18
    // circle, while one 20 wide gives a pill of 29.
    return QSizeF(qMax(size, textWidth + size * 0.5), size);
}

void CountPill::paint(QPainter &painter, const QPointF &centre) const
{
    if (label.isEmpty())
        return;
    const QSizeF s = pillSize();
    const QRectF box(centre.x() - s.width() / 2, centre.y() - s.height() / 2, s.width(), s.height());
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (border.isValid() && borderWidth > 0)
        painter.setPen(QPen(border, borderWidth));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A pen straddles its path, so the shape shrinks by half the border (0.75 for 1.5) to keep the
    // stroke inside the box.
    const qreal inset = borderWidth / 2;
    const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.setFont(pillFont(size));
    painter.setPen(text);
    painter.drawText(box, Qt::AlignCenter, label);
    painter.restore();
}

UnreadCountBadge::UnreadCountBadge(int count, qreal size, QWidget *parent)
    : QWidget(parent), m_count(count), m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCount(count);
}

void UnreadCountBadge::setCount(int count)
{
    // Set first, because label() and sizeHint() below read it.
    m_count = count;
    setVisible(!label().isEmpty());
    setFixedSize(sizeHint());
    update();
}

CountPill UnreadCountBadge::pill() const
{
    return CountPill{label(), m_size, AppColors::color(AppColors::kErrorRed), Qt::white, Qt::white, 1.5};
}

QSize UnreadCountBadge::sizeHint() const
{
    if (label().isEmpty())
        return QSize(0, 0);
    const QSizeF s = pill().pillSize();
    return QSize(qCeil(s.width()), qCeil(s.height()));
}

void UnreadCountBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The centre is taken in floating point, as QRect::center() would round to a whole pixel.
    pill().paint(painter, QRectF(rect()).center());
}

} // namespace kiru

#include "moc_unread_count_badge.cpp"
