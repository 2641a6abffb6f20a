#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QVariantAnimation>

#include "core/widgets/pressed_transition.h"

namespace kiru {

// One row of a hub menu: an icon tile, the title over a subtitle of at most
// two lines, and a forward arrow. It enters with a staggered fade-and-slide
// driven by the menu page's controller (0 to 1), and lights up in amber while
// pressed. Connect to clicked for the action.
class BrandHubMenuRow : public QAbstractButton {
    Q_OBJECT
public:
    BrandHubMenuRow(const QString &title, const QString &subtitle, char16_t icon, int index,
                    QVariantAnimation *controller, QWidget *parent = nullptr);

    // The entrance progress of row `index` at a controller value: the value
    // mapped through [begin, begin + 0.35] (begin = 0.12 + 0.04 × index, at
    // most 0.55), then eased out.
    static qreal entranceProgress(int index, qreal controllerValue);
    static qreal entranceBegin(int index);

    qreal progress() const;
    QString subtitle() const { return m_subtitle; }
    // The subtitle lines as they show in the current width.
    QStringList subtitleLines() const;
    bool isPressedLook() const { return m_pressed.pressed(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal textWidth(int rowWidth) const;

    QString m_subtitle;
    char16_t m_icon;
    int m_index;
    QPointer<QVariantAnimation> m_controller;
    PressedTransition m_pressed{160};
};

} // namespace kiru
