/*
 * Paints a small button of an icon tile and a label at a width made to measure. sizeHint() adds up
 * the same paddings that paintEvent() places things by, and the fixed size policy keeps layouts to
 * that size. A press changes the outline alone, through the progress of m_pressed.
 */
#include "core/widgets/brand/brand_service_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

namespace {
using namespace AppColors;
constexpr qreal kChipPadX = 10;
constexpr qreal kChipPadY = 8;
constexpr qreal kChipTile = 28;
constexpr qreal kChipGap = 8;

TextStyle chipLabelStyle()
{
    return bodyStyle(TextSize::kSmall, QFont::DemiBold, color(kNavy));
}
} // namespace

BrandServiceChip::BrandServiceChip(const QString &label, char16_t icon, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setObjectName(QStringLiteral("serviceChip"));
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pressed.follow(this);
}

QSize BrandServiceChip::sizeHint() const
{
    const qreal label = QFontMetricsF(chipLabelStyle().font()).horizontalAdvance(text());
    // A label of 60.3 gives 20 + 28 + 8 + 60.3 + 2 = 118.3, so 119 wide; the height is 16 + 28 =
    // 44.
    return QSize(qCeil(2 * kChipPadX + kChipTile + kChipGap + label + 2), qCeil(2 * kChipPadY + kChipTile));
}

void BrandServiceChip::paintEvent(QPaintEvent *)
{
    const qreal t = m_pressed.progress();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const qreal borderWidth = 1 + 0.5 * t;
    // The pen is centred on its path, so an inset of half its width keeps the outer edge at the
    // widget's edge while the outline grows from 1 to 1.5.
    const qreal inset = borderWidth / 2;
    const QColor border = PressedTransition::mix(color(kHairline), color(kAmber), t);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(color(kSurface));
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 12, 12);

    const QRectF tile(kChipPadX, (height() - kChipTile) / 2, kChipTile, kChipTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(kNavy, 0.08));
    painter.drawRoundedRect(tile, 7, 7);
    AppIcons::paintGlyph(painter, QRectF(tile.center().x() - 8, tile.center().y() - 8, 16, 16), m_icon, color(kNavy));

    const TextStyle style = chipLabelStyle();
    painter.setFont(style.font());
    painter.setPen(style.color);
    // The 2 added here and the 2 in sizeHint() give the label about 4 more than its measured
    // width, as it is not elided and could otherwise be cut off.
    painter.drawText(QRectF(tile.right() + kChipGap, 0, width() - tile.right() - kChipGap - kChipPadX + 2, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace kiru

#include "moc_brand_service_chip.cpp"
