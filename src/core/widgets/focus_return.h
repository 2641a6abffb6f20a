#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

namespace kiru {

// Rests the focus on `rest` (else on `holder`, a part of the page around a
// control that can take no focus for a while): the control that acted,
// disabled while its request runs or rebuilt with its view, or a view whose
// controls are still to come. When a control shows or comes back inside the
// holder while the focus still rests there, the focus goes on to `acted` if
// it is back, else to the named control nearest to `place` (in the holder,
// where the one that acted was in a view built again), else to the holder's
// first named control; it waits while `acted` is still there but disabled.
// Anything else that takes the focus meanwhile ends the wait.
void holdFocusUntilAControlShows(QWidget *holder, QWidget *acted = nullptr, std::optional<QPoint> place = std::nullopt,
                                 QWidget *rest = nullptr);
// Whether the focus rests on `widget` for holdFocusUntilAControlShows or
// restFocusOn.
bool isHoldingFocus(const QWidget *widget);
// The control that the focus resting on `widget` waits for (disabled while
// its action runs), if it rests there for one.
QWidget *controlFocusRestsFor(const QWidget *widget);
// Rests the focus on `rest`, a part of the page that stays while the view
// around the focused control is built again, until whoever rests it there
// places it (a list loaded again gives it back to the item that had it). The
// kit's watch for a focus left on an unnamed part lets it be meanwhile.
void restFocusOn(QWidget *rest);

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
    QWidget *window() const { return m_window; }
    void restore() const;
    // Where the focus goes when the control went (hidden, deleted, or its
    // view built again): the control now at its place, else the nearest
    // named control of what is left of its part of the window (never a
    // page's own Back nor the page bar), else the page's title (the page
    // shown, for a control outside the pages). Null when the control's page
    // went (the page shown next takes the focus as it arrives) or nothing
    // named is left.
    QWidget *nearbyTarget() const;

private:
    // The innermost part around the control still shown inside `scope`.
    QWidget *shownPart(const QWidget *scope) const;

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_page;
    bool m_inPage = false;
    // The parts of the window around the control, innermost first.
    QList<QPointer<QWidget>> m_around;
    // The control's place in the window.
    QRect m_box;
};

} // namespace kiru
