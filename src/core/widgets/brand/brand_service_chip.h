#pragma once

#include <QAbstractButton>

#include "core/widgets/pressed_transition.h"

namespace kiru {

// A compact chip with an icon tile and a label (the home page's services);
// its border turns amber while pressed. Connect to clicked for the action.
class BrandServiceChip : public QAbstractButton {
    Q_OBJECT
public:
    BrandServiceChip(const QString &label, char16_t icon, QWidget *parent = nullptr);

    bool isPressedLook() const { return m_pressed.pressed(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t m_icon;
    PressedTransition m_pressed{200};
};

} // namespace kiru
