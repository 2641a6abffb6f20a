#pragma once

#include <QFrame>

namespace kiru {

// The white panel of a bottom sheet with rounded top corners, 560 wide at
// most (the sheet centres it). Sheets of choices derive from it.
class SheetPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kiru
