#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>

namespace kiru {

// The one focus ring of the app: a 2 px navy line around the focused
// control with a 2 px white line outside it, so it reads on the white pages
// and the navy bars alike. It lies over the control's surroundings, never
// takes a click, and follows the control while it moves, resizes or hides.
// A focus frame, so the accessibility tree leaves it out.
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr int kLineWidth = 2;
    // How far the ring reaches beyond the control: the navy and white lines.
    static constexpr int kOutset = 2 * kLineWidth;

    explicit FocusRing(QWidget *parent = nullptr);

    // Rings the control (nothing hides the ring).
    void track(QWidget *target);
    QWidget *target() const { return m_target; }

    // The widget the ring lies on for a control: the viewport of the
    // nearest scroll area (so the ring scrolls and clips with the control),
    // else the control's window.
    static QWidget *surfaceFor(QWidget *target);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *target);
    void unwatch();
    void place();

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
};

} // namespace kiru
