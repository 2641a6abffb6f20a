#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace kiru {

// Rests the focus on `holder`, a part of the page around a control that
// can take no focus for a while: the control that acted, disabled while its
// request runs or rebuilt with its view, or a view whose controls are still
// to come. When a control shows or comes back inside the holder while the
// focus still rests there, the focus goes on to `acted` if it is back, else
// to the control at `place` (in the holder, where the one that acted was in
// a view built again), else to the holder's first control; it waits while
// `acted` is still there but disabled. Anything else that takes the focus
// meanwhile ends the wait.
void holdFocusUntilAControlShows(QWidget *holder, QWidget *acted = nullptr, std::optional<QPoint> place = std::nullopt);

// Where the focus goes back to when a dialog, sheet or menu closes: the
// control that had it when it opened. Left to Qt, it would go to the
// window's first control (the page bar, where Space leaves the page)
// whenever that control is disabled or gone by then. A control disabled
// while the answer's action runs gets the focus back when it is enabled
// again (the focus rests around it meanwhile); one that is gone (its view
// was built again) gives way to the control now at its place, else the
// nearest control of its part of the page, else the page's title. When
// the page itself went (the answer opened another), the new page's arrival
// decides.
class FocusReturn {
public:
    FocusReturn() = default;
    explicit FocusReturn(QWidget *control);

    QWidget *control() const { return m_control; }
    void restore() const;

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_page;
    bool m_inPage = false;
    // The parts of the window around the control, innermost first.
    QList<QPointer<QWidget>> m_around;
    // The control's centre in the window.
    QPoint m_place;
};

} // namespace kiru
