#pragma once

#include <QColor>
#include <QPushButton>

namespace kiru {

// A text link of the desktop chrome: its text turns to the hover colour
// while the mouse is over it, the pointing hand shows, a click runs it.
class HoverLink : public QPushButton {
    Q_OBJECT
public:
    HoverLink(const QString &label, const QColor &color, const QColor &hoverColor, qreal fontSize = 13,
              QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    QColor textColor() const { return m_hovered ? m_hoverColor : m_color; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);

    QColor m_color;
    QColor m_hoverColor;
    qreal m_fontSize;
    bool m_hovered = false;
};

} // namespace kiru
