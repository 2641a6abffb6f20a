#pragma once

#include <QAbstractButton>

#include "core/widgets/brand/brand_glyph.h"

namespace kiru {

// A share button: the target's glyph at 44 over its label; a click runs
// the caller's action (connect to clicked).
class ShareTargetButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ShareTargetButton(ShareTarget target, QWidget *parent = nullptr);
    ShareTarget target() const { return m_target; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ShareTarget m_target;
    bool m_hovered = false;
};

} // namespace kiru
