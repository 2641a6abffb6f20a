#pragma once

#include <QColor>
#include <QWidget>

#include "core/widgets/frame_ticker.h"

namespace kiru {

// The small circular progress indicator of fields and buttons: the kit's
// spinner, turning with the shared frame clock while the widget is shown.
class SmallSpinner : public QWidget {
    Q_OBJECT
public:
    SmallSpinner(int diameter, qreal strokeWidth, const QColor &color, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_diameter;
    qreal m_stroke;
    QColor m_color;
    FrameSubscription m_frames;
};

} // namespace kiru
