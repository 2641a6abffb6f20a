#pragma once

#include <QColor>
#include <QScrollArea>

class QAbstractButton;

namespace kiru {

// A row of controls that may be wider than its room, such as the header's
// navigation: it scrolls sideways with the ordinary wheel as well, brings
// the control that takes the keyboard focus into view, and at an edge with
// more controls beyond it fades the row out under an arrow button that
// scrolls on by most of a width. It takes no focus itself.
class HorizontalScrollRow : public QScrollArea {
    Q_OBJECT
public:
    // `background` is the colour the row stands on, which the edges fade to.
    // The row's controls go into content(), built there in place: a tree
    // built alone and then handed over is styled a second time.
    explicit HorizontalScrollRow(const QColor &background, QWidget *parent = nullptr);

    QWidget *content() const { return widget(); }

    bool canScrollBack() const;
    bool canScrollForward() const;
    QAbstractButton *backButton() const { return m_back; }
    QAbstractButton *forwardButton() const { return m_forward; }
    void scrollByPage(int direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncEdges();
    void onFocusChanged(QWidget *old, QWidget *now);

    QAbstractButton *m_back = nullptr;
    QAbstractButton *m_forward = nullptr;
};

} // namespace kiru
