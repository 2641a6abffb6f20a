#pragma once

#include <QAbstractButton>
#include <QColor>

class QPainter;

namespace kiru {

// A clickable rounded tile that holds other widgets in its layout: the base
// of the check box tile, the file-pick tile, the credit-role segments and the
// payment account rows. Clicks on its labels reach the tile; Space and Enter
// press it when it has the focus.
class TileButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TileButton(QWidget *parent = nullptr);

    // The look: border colour and width, fill, corner radius.
    void setFrame(const QColor &border, qreal borderWidth, const QColor &fill, qreal radius = 12);
    // Rows of a list: Up and Down move the focus to the previous or next row.
    void setArrowKeysMoveFocus(bool on) { m_arrowKeysMoveFocus = on; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The frame and, while pressed, its shade: for tiles that paint more.
    void paintFrame(QPainter &painter) const;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    bool paintStampedFrame(QPainter &painter) const;

    QColor m_border;
    qreal m_borderWidth = 1;
    QColor m_fill;
    qreal m_radius = 12;
    bool m_arrowKeysMoveFocus = false;
};

} // namespace kiru
