/*
 * Draws a share button as a brand glyph above its label and leaves clicking to QAbstractButton.
 * The target given at construction fixes the object name, label and glyph, while sizeHint and
 * paintEvent share the same constants and label style, so the painted parts fit the size asked
 * for.
 */
#include "core/widgets/brand/share_target_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/keyboard_focus.h"

namespace kiru {

namespace {
constexpr qreal kGlyph = 44;
constexpr qreal kGlyphGap = 6;
constexpr qreal kPad = 6;
TextStyle targetLabelStyle()
{
    return bodyStyle(TextSize::kBadge, QFont::Normal, AppColors::color(AppColors::kSlate));
}
} // namespace

ShareTargetButton::ShareTargetButton(ShareTarget target, QWidget *parent) : QAbstractButton(parent), m_target(target)
{
    // Indexed by the enum's number, so the order here must follow ShareTarget, whose values must
    // stay within 0 to 3.
    static const char *const names[] = {"shareWhatsapp", "shareTelegram", "shareFacebook", "shareCopyLink"};
    setObjectName(QString::fromLatin1(names[int(target)]));
    setText(shareTargetLabel(target));
    setAccessibleName(shareTargetLabel(target));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize ShareTargetButton::sizeHint() const
{
    const QFontMetricsF metrics(targetLabelStyle().font());
    // The wider of glyph and label sets the width: a label 60 wide gives 60 + 12 = 72, one 30 wide
    // gives 44 + 12 = 56.
    const qreal w = qMax(kGlyph, metrics.horizontalAdvance(text())) + 2 * kPad;
    return QSize(qCeil(w), qCeil(kGlyph + kGlyphGap + metrics.height() + 2 * kPad));
}

void ShareTargetButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A press tints at 0.10; hover or keyboard focus alone gives 0.05.
    if (isDown() || m_hovered || hasKeyboardFocus(this)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withOpacity(AppColors::kNavy, isDown() ? 0.10 : 0.05));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    const qreal x = (width() - kGlyph) / 2;
    paintBrandGlyph(painter, QRectF(x, kPad, kGlyph, kGlyph), m_target);
    const TextStyle style = targetLabelStyle();
    painter.setFont(style.font());
    painter.setPen(style.color);
    painter.drawText(QRectF(0, kPad + kGlyph + kGlyphGap, width(), height() - kPad - kGlyph - kGlyphGap),
                     Qt::AlignHCenter | Qt::AlignTop, text());
}

void ShareTargetButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ShareTargetButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace kiru

#include "moc_share_target_button.cpp"
