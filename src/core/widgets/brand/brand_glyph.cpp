/*
 * Paints the round share glyphs and supplies their labels and colours. paintBrandGlyph() does the
 * drawing on whichever painter it is given, and BrandGlyph is a fixed-size widget that calls it
 * with its stored target. Three marks are drawn straight onto the coloured circle; the WhatsApp
 * one is first built by speechBubble() in a separate image. The painter's settings are put back
 * afterwards.
 */
#include "core/widgets/brand/brand_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"

namespace kiru {

namespace {

// The WhatsApp speech bubble with its handset cut out, drawn in a layer of
// its own so the cut-out shows the green circle beneath.
QImage speechBubble(qreal w, qreal h, qreal ratio)
{
    // The layer is sized in device pixels and rounded up, then given the ratio so that the drawing
    // below stays in logical units. A mark of 24.64 at ratio 2 makes an image 50 pixels wide. The
    // minimum of 1 keeps a zero size from making a null image, which cannot be painted on.
    QImage layer(qMax(1, qCeil(w * ratio)), qMax(1, qCeil(h * ratio)), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(w / 2, h / 2), w / 2, w / 2);
    QPainterPath tail;
    tail.moveTo(0.16 * w, 0.86 * h);
    tail.lineTo(0.02 * w, 1.02 * h);
    tail.lineTo(0.30 * w, 0.96 * h);
    tail.closeSubpath();
    p.drawPath(tail);

    QPainterPath handset;
    handset.moveTo(0.36 * w, 0.32 * h);
    handset.cubicTo(0.30 * w, 0.40 * h, 0.34 * w, 0.56 * h, 0.46 * w, 0.66 * h);
    handset.cubicTo(0.58 * w, 0.76 * h, 0.70 * w, 0.72 * h, 0.72 * w, 0.64 * h);
    handset.lineTo(0.62 * w, 0.56 * h);
    handset.lineTo(0.54 * w, 0.60 * h);
    handset.cubicTo(0.48 * w, 0.55 * h, 0.44 * w, 0.49 * h, 0.42 * w, 0.44 * h);
    handset.lineTo(0.47 * w, 0.36 * h);
    handset.closeSubpath();
    // Clear makes the covered pixels transparent whatever the brush, so the handset has to come
    // after the bubble and its tail.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawPath(handset);
    return layer;
}

} // namespace

QString shareTargetLabel(ShareTarget target)
{
    switch (target) {
    case ShareTarget::whatsapp:
        return QStringLiteral("WhatsApp");
    case ShareTarget::telegram:
        return QStringLiteral("Telegram");
    case ShareTarget::facebook:
        return QStringLiteral("Facebook");
    case ShareTarget::copyLink:
        return QStringLiteral("Copy link");
    }
    // Reached just for a value outside the enumerators; the label is then a null string.
    return {};
}

QColor shareTargetColor(ShareTarget target)
{
    switch (target) {
    case ShareTarget::whatsapp:
        return QColor::fromRgba(0xFF25D366);
    case ShareTarget::telegram:
        return QColor::fromRgba(0xFF229ED9);
    case ShareTarget::facebook:
        return QColor::fromRgba(0xFF1877F2);
    case ShareTarget::copyLink:
        return QColor::fromRgba(0xFF003B64);
    }
    return {};
}

void paintBrandGlyph(QPainter &painter, const QRectF &box, ShareTarget target)
{
    const qreal size = qMin(box.width(), box.height());
    const QPointF centre = box.center();
    // The marks below scale with this: a box of 44 gives a mark of 24.64. A box that is not square
    // uses its shorter side, centred.
    const qreal mark = size * 0.56;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shareTargetColor(target));
    painter.drawEllipse(centre, size / 2, size / 2);
    const QRectF markBox(centre.x() - mark / 2, centre.y() - mark / 2, mark, mark);
    switch (target) {
    case ShareTarget::whatsapp: {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawImage(markBox.topLeft(), speechBubble(mark, mark, ratio));
        break;
    }
    case ShareTarget::telegram:
        // Trimming the right and bottom edges moves the plane's centre left by 0.04 and up by 0.02
        // of the mark.
        AppIcons::paintGlyph(painter, markBox.adjusted(0, 0, -0.08 * mark, -0.04 * mark), Glyph::kPaperPlane,
                             Qt::white);
        break;
    case ShareTarget::facebook: {
        QFont font;
        font.setFamilies({QStringLiteral("Georgia"), QString::fromLatin1(AppFonts::kDisplayFamily)});
        AppFonts::setPixelSizeF(font, 1.25 * mark);
        font.setWeight(QFont::ExtraBold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const qreal line = 1.05 * 1.25 * mark;
        // The letter is larger than the mark (30.8 pixels for a mark of 24.64), so its box is
        // twice the mark wide and centred on the circle, not on markBox.
        painter.drawText(QRectF(centre.x() - mark, centre.y() - line / 2, 2 * mark, line), Qt::AlignCenter,
                         QStringLiteral("f"));
        break;
    }
    case ShareTarget::copyLink: {
        const qreal big = 1.1 * mark;
        AppIcons::paintGlyph(painter, QRectF(centre.x() - big / 2, centre.y() - big / 2, big, big), Glyph::kLink,
                             Qt::white);
        break;
    }
    }
    painter.restore();
}

BrandGlyph::BrandGlyph(ShareTarget target, qreal size, QWidget *parent)
    : QWidget(parent), m_target(target), m_size(size)
{
    setFixedSize(sizeHint());
}

QSize BrandGlyph::sizeHint() const
{
    // A fractional size is rounded up here but painted exactly: 44.5 gives a widget of 45 with a
    // circle of 44.5.
    const int side = qCeil(m_size);
    return QSize(side, side);
}

void BrandGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBrandGlyph(painter, QRectF(0, 0, m_size, m_size), m_target);
}

} // namespace kiru

#include "moc_brand_glyph.cpp"
