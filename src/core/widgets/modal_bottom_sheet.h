#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kiru {

// A panel raised from the bottom of the window over a dimmed backdrop. It is
// modal to the window: clicking the backdrop or pressing Escape dismisses
// it. The panel may take up to the window's height less a top margin, and is
// at most 640 wide, centred.
class ModalBottomSheet : public QWidget {
    Q_OBJECT
public:
    // Opens a sheet holding `panel` over the window of `context`.
    static ModalBottomSheet *open(QWidget *context, QWidget *panel);

    QWidget *panel() const { return m_panel; }
    // Closes the sheet; `dismissed` is emitted when it was not accepted.
    void close(bool accepted);

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab and Backtab cycle inside the sheet while it is open.
    bool focusNextPrevChild(bool next) override;

private:
    ModalBottomSheet(QWidget *window, QWidget *panel);
    void place();

    QPointer<QWidget> m_window;
    QWidget *m_panel;
    QVariantAnimation *m_slide;
    qreal m_shown = 0;
    bool m_closing = false;
};

} // namespace kiru
