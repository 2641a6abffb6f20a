#include "core/widgets/focus_return.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <utility>

#include "core/widgets/keyboard_focus.h"
#include "core/widgets/keyboard_focus_internal.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/modal_bottom_sheet.h"

namespace kiru {

namespace {

bool takesTab(const QWidget *widget, const QWidget *area)
{
    return widget->isVisibleTo(area) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy() && widget->width() > 0 && widget->height() > 0;
}

bool isNamed(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface && !iface->text(QAccessible::Name).trimmed().isEmpty();
}

// A page's own Back and the page bar: Space there leaves the page, so the
// focus of a control that went never lands on them.
bool leavesThePage(const QWidget *widget)
{
    return widget->objectName() == QLatin1String("appBarBack") || focus_detail::inPageBar(widget);
}

// The named control of `area` that Tab can reach in the place of `box` (in
// the area), the first a reader meets of those that overlap it, else the
// nearest to it; with `under`, only one that overlaps it.
QWidget *nearestControl(QWidget *area, const QRect &box, bool under = false)
{
    QWidget *best = nullptr;
    QRect bestBox;
    bool bestOverlaps = false;
    qint64 bestDistance = 0;
    const QList<QWidget *> inside = area->findChildren<QWidget *>();
    for (QWidget *widget : inside) {
        if (widget->window() != area->window() || !takesTab(widget, area) || leavesThePage(widget))
            continue;
        const QRect shown(widget->mapTo(area, QPoint(0, 0)), widget->size());
        const bool overlaps = shown.intersects(box);
        const qint64 dx = qMax(0, qMax(shown.left() - box.right(), box.left() - shown.right()));
        const qint64 dy = qMax(0, qMax(shown.top() - box.bottom(), box.top() - shown.bottom()));
        const qint64 distance = dx * dx + dy * dy;
        if (under && !overlaps)
            continue;
        if (best && bestOverlaps && !overlaps)
            continue;
        if (best && bestOverlaps == overlaps) {
            const bool readFirst =
                shown.top() < bestBox.top() || (shown.top() == bestBox.top() && shown.left() < bestBox.left());
            if (overlaps ? !readFirst : distance >= bestDistance)
                continue;
        }
        if (!isNamed(widget))
            continue;
        best = widget;
        bestBox = shown;
        bestOverlaps = overlaps;
        bestDistance = distance;
    }
    return best;
}

QWidget *controlAt(QWidget *area, const QRect &box)
{
    return nearestControl(area, box, true);
}

QRect around(QPoint place)
{
    return QRect(place, QSize(1, 1));
}

// The first named control of `container` that Tab can reach, but a page's
// own Back.
QWidget *firstNamedControlIn(QWidget *container)
{
    for (QWidget *candidate = container->nextInFocusChain(); candidate && candidate != container;
         candidate = candidate->nextInFocusChain()) {
        if (container->isAncestorOf(candidate) && takesTab(candidate, container) && !leavesThePage(candidate) &&
            isNamed(candidate))
            return candidate;
    }
    return nullptr;
}

// The wait of holdFocusUntilAControlShows: watches what shows or comes back
// inside the holder only while the focus rests on it.
class FocusHold : public QObject {
public:
    static FocusHold &instance()
    {
        static QPointer<FocusHold> hold;
        if (!hold)
            hold = new FocusHold(qApp);
        return *hold;
    }

    static bool holds(const QWidget *widget)
    {
        return widget && instance().m_holder && instance().m_rest == widget &&
               widget->window()->focusWidget() == widget;
    }

    static QWidget *actedFor(const QWidget *widget) { return holds(widget) ? instance().m_acted.data() : nullptr; }

    void hold(QWidget *holder, QWidget *acted, std::optional<QPoint> place, QWidget *rest)
    {
        m_holder = holder;
        m_acted = acted;
        m_place = place;
        m_rest = rest ? rest : holder;
        if (!std::exchange(m_watching, true))
            qApp->installEventFilter(this);
        if (!m_rest->hasFocus())
            m_rest->setFocus(Qt::OtherFocusReason);
        // Controls already shown, and those that the same turn builds in
        // place of the one that went, get their places first.
        if (place)
            scheduleHandOn(2);
    }

private:
    explicit FocusHold(QObject *parent) : QObject(parent)
    {
        // A pop-up window that takes the keyboard meanwhile (a dialog the
        // control opened) leaves the wait as it is: the window's focus is
        // still the rest.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && now != m_rest && (!m_rest || now->window() == m_rest->window()))
                release();
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::EnabledChange) && watched->isWidgetType() && m_holder &&
            m_holder->isAncestorOf(static_cast<QWidget *>(watched)))
            scheduleHandOn();
        return false;
    }

    // The control's own view is laid out first; `turns` of the event loop
    // let what is posted meanwhile show.
    void scheduleHandOn(int turns = 1)
    {
        if (std::exchange(m_scheduled, true))
            return;
        waitTurns(turns);
    }

    void waitTurns(int turns)
    {
        QTimer::singleShot(0, this, [this, turns] {
            if (turns > 1) {
                waitTurns(turns - 1);
                return;
            }
            m_scheduled = false;
            handOn();
        });
    }

    void handOn()
    {
        // The window's own focus counts: a dialog that has just closed
        // leaves the window inactive until it is activated again.
        if (!m_holder || !m_rest || m_rest->window()->focusWidget() != m_rest) {
            release();
            return;
        }
        // Nested views take their places in more than one round of layouts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!m_holder->isVisible()) {
            // The part went with the focus resting on it (in a window that
            // was not active, where Qt moves no focus).
            const bool restedOnIt = m_rest == m_holder;
            QWidget *target = restedOnIt ? FocusReturn(m_holder).nearbyTarget() : nullptr;
            release();
            if (target)
                target->setFocus(Qt::OtherFocusReason);
            return;
        }
        QWidget *target = nullptr;
        if (m_acted && m_holder->isAncestorOf(m_acted) && m_acted->isVisible()) {
            if (!m_acted->isEnabled())
                return; // still at work
            target = m_acted;
        } else {
            target = m_place ? nearestControl(m_holder, around(*m_place)) : firstNamedControlIn(m_holder);
        }
        if (!target)
            return;
        release();
        target->setFocus(Qt::OtherFocusReason);
        // As Tab does; after a click the page stays where the user left it.
        if (keyboardInUse())
            focus_detail::bringIntoView(target);
    }

    void release()
    {
        m_holder = nullptr;
        m_rest = nullptr;
        m_acted = nullptr;
        m_place.reset();
        if (std::exchange(m_watching, false))
            qApp->removeEventFilter(this);
    }

    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_rest;
    QPointer<QWidget> m_acted;
    std::optional<QPoint> m_place;
    bool m_watching = false;
    bool m_scheduled = false;
};

} // namespace

void holdFocusUntilAControlShows(QWidget *holder, QWidget *acted, std::optional<QPoint> place, QWidget *rest)
{
    if (holder)
        FocusHold::instance().hold(holder, acted, place, rest);
}

namespace {

QPointer<QWidget> &restedOn()
{
    static QPointer<QWidget> rest;
    return rest;
}

} // namespace

bool isHoldingFocus(const QWidget *widget)
{
    if (widget && restedOn() == widget && widget->window()->focusWidget() == widget)
        return true;
    return FocusHold::holds(widget);
}

QWidget *controlFocusRestsFor(const QWidget *widget)
{
    return FocusHold::actedFor(widget);
}

void restFocusOn(QWidget *rest)
{
    restedOn() = rest;
    if (rest)
        rest->setFocus(Qt::OtherFocusReason);
}

FocusReturn::FocusReturn(QWidget *control) : m_control(control)
{
    if (!control)
        return;
    m_window = control->window();
    m_page = pageAround(control);
    m_inPage = m_page != nullptr;
    m_box = QRect(control->mapTo(m_window.data(), QPoint(0, 0)), control->size());
    for (QWidget *part = control->parentWidget(); part && part != m_window; part = part->parentWidget())
        m_around.append(part);
}

QWidget *FocusReturn::shownPart(const QWidget *scope) const
{
    for (const QPointer<QWidget> &part : m_around) {
        if (part && part->isVisible() && scope->isAncestorOf(part))
            return part;
    }
    return nullptr;
}

QWidget *FocusReturn::nearbyTarget() const
{
    QWidget *window = m_window;
    if (!window || !window->isVisible() || (m_inPage && (!m_page || !m_page->isVisible())))
        return nullptr;
    QWidget *scope = m_inPage ? m_page.data() : window;
    if (m_control && m_control->isVisible() && m_control->isEnabled() && scope->isAncestorOf(m_control))
        return m_control;
    QWidget *area = shownPart(scope);
    // What is left of the control's part of the window, from the inside
    // out. A page's own controls start with its app bar's Back, so the page
    // itself offers only the control at the place, else its title.
    for (QWidget *part = area ? area : scope;; part = part->parentWidget()) {
        const QRect box(part->mapFrom(window, m_box.topLeft()), m_box.size());
        QWidget *target = nullptr;
        if (part != scope) {
            target = nearestControl(part, box);
        } else {
            QWidget *page = m_inPage ? scope : shownPageIn(window);
            target = m_inPage ? controlAt(scope, box) : nullptr;
            if (!target && page) {
                QWidget *title = pageTitleLabel(page);
                target = title && title->isVisible() ? title : firstNamedControlIn(page);
            }
        }
        if (target)
            return target;
        if (part == scope)
            return nullptr;
    }
}

void FocusReturn::restore() const
{
    QWidget *window = m_window;
    if (!window || !window->isVisible())
        return;
    // The answer opened another page, or another dialog or menu.
    if (m_inPage && (!m_page || !m_page->isVisible()))
        return;
    const QWidget *modal = QApplication::activeModalWidget();
    const QWidget *popup = QApplication::activePopupWidget();
    if ((modal && modal != window) || popup)
        return;
    QWidget *scope = m_inPage ? m_page.data() : window;
    // A sheet the answer opened over the page keeps the focus it took.
    for (QWidget *focus = window->focusWidget(); focus && focus != window; focus = focus->parentWidget()) {
        if (qobject_cast<ModalBottomSheet *>(focus) && focus->isVisible())
            return;
    }
    if (m_control && m_control->isVisible() && !m_control->isEnabled() && scope->isAncestorOf(m_control)) {
        QWidget *holder = m_control->parentWidget();
        while (holder != scope && !holder->isEnabled())
            holder = holder->parentWidget();
        holdFocusUntilAControlShows(holder, m_control);
        return;
    }
    if (QWidget *target = nearbyTarget()) {
        if (QApplication::focusWidget() != target)
            target->setFocus(Qt::OtherFocusReason);
        if (keyboardInUse())
            focus_detail::bringIntoView(target);
        return;
    }
    QWidget *area = shownPart(scope);
    if (!area)
        area = scope;
    holdFocusUntilAControlShows(area, nullptr, area->mapFrom(window, m_box.center()));
}

} // namespace kiru
