#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace kiru {

// The places a listing can be shared to, in the order the share row shows.
enum class ShareTarget { whatsapp, telegram, facebook, copyLink };

// The label under a share button: "WhatsApp", "Telegram", "Facebook", "Copy link".
QString shareTargetLabel(ShareTarget target);
QColor shareTargetColor(ShareTarget target);

// Paints a target's round glyph (its colour with the white mark at 0.56 of
// the size) into a square box.
void paintBrandGlyph(QPainter &painter, const QRectF &box, ShareTarget target);

// The round glyph of a share target.
class BrandGlyph : public QWidget {
    Q_OBJECT
public:
    explicit BrandGlyph(ShareTarget target, qreal size = 44, QWidget *parent = nullptr);
    ShareTarget target() const { return m_target; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShareTarget m_target;
    qreal m_size;
};

} // namespace kiru
