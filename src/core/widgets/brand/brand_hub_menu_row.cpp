/*
 * Lays out and paints a menu row by hand, from the icon tile on the left to the arrow on the
 * right. Two separate progress values drive the look: progress() fades and slides the row in from
 * the page's controller, and m_pressed blends the colours for a press. Sizing and painting share
 * textWidth(), the two style functions and the same wrapping of the subtitle, so a change to one
 * has to keep the other in step.
 */
#include "core/widgets/brand/brand_hub_menu_row.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/brand_gold_rule.h"
#include "core/widgets/motion_curves.h"
#include "core/widgets/text_lines.h"

namespace kiru {

namespace {
using namespace AppColors;
constexpr qreal kPadX = 14;
constexpr qreal kPadY = 12;
constexpr qreal kTile = 44;
constexpr qreal kTileGap = 14;
constexpr qreal kArrow = 14;
constexpr qreal kArrowGap = 10;
constexpr qreal kSubtitleGap = 3;

TextStyle titleStyle()
{
    return playfairTitle(17).withLineHeight(1.2);
}
TextStyle subtitleStyle()
{
    return bodyStyle(12.5, QFont::Normal, color(kSlate)).withLineHeight(1.35);
}
} // namespace

BrandHubMenuRow::BrandHubMenuRow(const QString &title, const QString &subtitle, char16_t icon, int index,
                                 QVariantAnimation *controller, QWidget *parent)
    : QAbstractButton(parent), m_subtitle(subtitle), m_icon(icon), m_index(index), m_controller(controller)
{
    setObjectName(QStringLiteral("hubMenuRow"));
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_pressed.follow(this);
    if (controller)
        connect(controller, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

qreal BrandHubMenuRow::entranceBegin(int index)
{
    // Row 0 begins at 0.12 and row 3 at 0.24; from row 11 on (0.56) the cap of 0.55 holds and
    // those rows enter together.
    return qBound<qreal>(0, 0.12 + 0.04 * index, 0.55);
}

qreal BrandHubMenuRow::entranceProgress(int index, qreal value)
{
    const qreal begin = entranceBegin(index);
    // With begin at most 0.55 the window closes by 0.9, so late rows finish before the controller
    // reaches 1.
    const qreal end = qBound<qreal>(0, begin + 0.35, 1);
    return easeOutCubic(intervalOf(value, begin, end));
}

qreal BrandHubMenuRow::progress() const
{
    // The pointer is null without a controller and also after the controller was deleted; the row
    // then shows fully.
    return m_controller ? entranceProgress(m_index, controllerValue(m_controller)) : 1.0;
}

qreal BrandHubMenuRow::textWidth(int rowWidth) const
{
    // A row of 360 leaves 360 - 28 - 44 - 14 - 10 - 14 = 250 for the text.
    return rowWidth - 2 * kPadX - kTile - kTileGap - kArrowGap - kArrow;
}

QStringList BrandHubMenuRow::subtitleLines() const
{
    return wrapLines(m_subtitle, subtitleStyle().font(), textWidth(width()), 2);
}

int BrandHubMenuRow::heightForWidth(int width) const
{
    const int lines = int(wrapLines(m_subtitle, subtitleStyle().font(), textWidth(width), 2).size());
    const qreal text =
        titleStyle().lineAdvance() + (lines > 0 ? kSubtitleGap + lines * subtitleStyle().lineAdvance() : 0);
    // The tile sets the least height: text no taller than 44 gives 44 + 24 = 68.
    return qCeil(qMax(kTile, text) + 2 * kPadY);
}

QSize BrandHubMenuRow::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

QSize BrandHubMenuRow::minimumSizeHint() const
{
    return QSize(200, heightForWidth(200));
}

void BrandHubMenuRow::paintEvent(QPaintEvent *)
{
    const qreal shown = progress();
    if (shown <= 0)
        return;
    const qreal t = m_pressed.progress();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setOpacity(shown);
    // The row starts 4% of its height too low and rises into place: at 68 high and half shown it
    // sits 1.36 below.
    painter.translate(0, (1 - shown) * 0.04 * height());

    // Half a pixel in, so that the outline, 1 wide and centred on its path, falls inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(PressedTransition::mix(color(kHairline), withOpacity(kAmber, 0.7), t), 1));
    painter.setBrush(PressedTransition::mix(color(kSurface), withOpacity(kNavy, 0.04), t));
    painter.drawRoundedRect(box, 12, 12);

    const QRectF tile(kPadX, (height() - kTile) / 2, kTile, kTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PressedTransition::mix(withOpacity(kNavy, 0.07), color(kAmber), t));
    painter.drawRoundedRect(tile, 10, 10);
    const QRectF iconBox(tile.center().x() - 11, tile.center().y() - 11, 22, 22);
    // The icon switches colour at once with the press, unlike the blended colours around it.
    AppIcons::paintGlyph(painter, iconBox, m_icon, m_pressed.pressed() ? color(kDeepNavy) : color(kNavy));

    const qreal left = tile.right() + kTileGap;
    const qreal textW = textWidth(width());
    const TextStyle title = titleStyle();
    const TextStyle subtitle = subtitleStyle();
    const QStringList lines = subtitleLines();
    // This has to add up as in heightForWidth(), or the centred text no longer fits the padding
    // above and below.
    const qreal textHeight =
        title.lineAdvance() + (lines.isEmpty() ? 0 : kSubtitleGap + lines.size() * subtitle.lineAdvance());
    qreal y = (height() - textHeight) / 2;
    painter.setFont(title.font());
    painter.setPen(title.color);
    // The title is elided, not wrapped, which is why the height counts a single title line.
    painter.drawText(QRectF(left, y, textW, title.lineAdvance()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(title.font()).elidedText(text(), Qt::ElideRight, textW));
    y += title.lineAdvance() + kSubtitleGap;
    painter.setFont(subtitle.font());
    painter.setPen(subtitle.color);
    for (const QString &line : lines) {
        painter.drawText(QRectF(left, y, textW, subtitle.lineAdvance()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += subtitle.lineAdvance();
    }

    const QRectF arrow(width() - kPadX - kArrow, (height() - kArrow) / 2, kArrow, kArrow);
    AppIcons::paintGlyph(painter, arrow, Glyph::kArrowRight, PressedTransition::mix(color(kGrey), color(kAmber), t));
}

} // namespace kiru

#include "moc_brand_hub_menu_row.cpp"
