#pragma once

#include <QColor>

#include "core/theme/icon_glyphs.h"
#include "core/widgets/images/network_picture.h"

namespace kiru {

// A round avatar. With a picture: a hairline-grey circle under the picture
// (and nothing else when it fails). Without one: a faint navy circle holding
// the child view when given, else the person icon at the radius in navy.
class KiruNetworkAvatar : public NetworkPicture {
    Q_OBJECT
public:
    explicit KiruNetworkAvatar(qreal radius = 20, QWidget *parent = nullptr);

    void setUrl(const QString &path) { setPath(path); }
    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }
    void setIcon(char16_t glyph);
    // A view shown instead of the icon when there is no picture (the widget
    // takes it), for example the initial of a name.
    void setChild(QWidget *child) { setOverlayView(child); }
    bool showsChild() const;
    // The circle without a picture: on a navy surface the faint navy default
    // disappears, so such a place gives a light fill of its own.
    void setEmptyFill(const QColor &fill);
    QColor emptyFill() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pictureChanged() override;
    QSizeF pictureBoxSize(QSize) const override { return QSizeF(2 * m_radius, 2 * m_radius); }

private:
    qreal m_radius;
    char16_t m_icon = Glyph::kUser;
    QColor m_emptyFill;
};

} // namespace kiru
