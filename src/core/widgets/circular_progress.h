#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace kiru {

// A spinning arc for work of unknown length. Turns only while shown.
class CircularProgress : public QWidget {
    Q_OBJECT
public:
    explicit CircularProgress(qreal diameter = 36, qreal stroke = 4, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    qreal m_diameter;
    qreal m_stroke;
    QColor m_color;
    int m_angle = 0;
    QTimer m_turn;
};

} // namespace kiru
