#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace kiru {

// The app icon, full or as its foreground layer, as a square of a size;
// optionally drawn in one colour (its shape kept) and faded. An opacity of 1
// or more is not applied.
class KiruBrandIcon : public QWidget {
    Q_OBJECT
public:
    explicit KiruBrandIcon(qreal size = 48, QWidget *parent = nullptr);

    void setIconSize(qreal size);
    void setColor(const QColor &color);
    void setIconOpacity(qreal opacity);
    void setForeground(bool foreground);

    qreal iconSize() const { return m_size; }
    // The opacity actually applied (1 when none is).
    qreal appliedOpacity() const { return m_opacity < 1.0 ? m_opacity : 1.0; }

    // The picture itself, for views that paint it.
    static QPixmap render(qreal size, const QColor &color, qreal opacity, bool foreground, qreal ratio);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_size;
    QColor m_color;
    qreal m_opacity = 1.0;
    bool m_foreground = false;
};

} // namespace kiru
