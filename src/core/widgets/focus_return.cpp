#include "core/widgets/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <utility>

#include "core/widgets/keyboard_focus.h"
#include "core/widgets/keyboard_focus_internal.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/modal_bottom_sheet.h"

namespace kiru {

namespace {

// The control that takes Tab at `place` in `area`, if any.
QWidget *controlAt(QWidget *area, QPoint place)
{
    const QList<QWidget *> inside = area->findChildren<QWidget *>();
    for (QWidget *widget : inside) {
        if (widget->isVisibleTo(area) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            QRect(widget->mapTo(area, QPoint(0, 0)), widget->size()).contains(place))
            return widget;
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

    void hold(QWidget *holder, QWidget *acted, std::optional<QPoint> place)
    {
        m_holder = holder;
        m_acted = acted;
        m_place = place;
        if (!std::exchange(m_watching, true))
            qApp->installEventFilter(this);
        holder->setFocus(Qt::OtherFocusReason);
        // Controls already shown get their places first.
        if (place)
            scheduleHandOn();
    }

private:
    explicit FocusHold(QObject *parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && now != m_holder)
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

    // The control's own view is laid out first.
    void scheduleHandOn()
    {
        if (std::exchange(m_scheduled, true))
            return;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            handOn();
        });
    }

    void handOn()
    {
        // The window's own focus counts: a dialog that has just closed
        // leaves the window inactive until it is activated again.
        if (!m_holder || m_holder->window()->focusWidget() != m_holder) {
            release();
            return;
        }
        QWidget *target = nullptr;
        if (m_acted && m_holder->isAncestorOf(m_acted) && m_acted->isVisibleTo(m_holder)) {
            if (!m_acted->isEnabled())
                return; // still at work
            target = m_acted;
        } else {
            target = m_place ? controlAt(m_holder, *m_place) : nullptr;
            if (!target)
                target = firstFocusableIn(m_holder);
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
        m_acted = nullptr;
        m_place.reset();
        if (std::exchange(m_watching, false))
            qApp->removeEventFilter(this);
    }

    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_acted;
    std::optional<QPoint> m_place;
    bool m_watching = false;
    bool m_scheduled = false;
};

} // namespace

void holdFocusUntilAControlShows(QWidget *holder, QWidget *acted, std::optional<QPoint> place)
{
    if (holder)
        FocusHold::instance().hold(holder, acted, place);
}

FocusReturn::FocusReturn(QWidget *control) : m_control(control)
{
    if (!control)
        return;
    m_window = control->window();
    m_page = pageAround(control);
    m_inPage = m_page != nullptr;
    m_place = control->mapTo(m_window.data(), control->rect().center());
    for (QWidget *part = control->parentWidget(); part && part != m_window; part = part->parentWidget())
        m_around.append(part);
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
    const auto take = [](QWidget *target) {
        if (QApplication::focusWidget() != target)
            target->setFocus(Qt::OtherFocusReason);
        if (keyboardInUse())
            focus_detail::bringIntoView(target);
    };
    if (m_control && m_control->isVisible() && scope->isAncestorOf(m_control)) {
        if (m_control->isEnabled()) {
            take(m_control);
            return;
        }
        QWidget *holder = m_control->parentWidget();
        while (holder != scope && !holder->isEnabled())
            holder = holder->parentWidget();
        holdFocusUntilAControlShows(holder, m_control);
        return;
    }
    QWidget *area = scope;
    for (const QPointer<QWidget> &part : m_around) {
        if (part && part->isVisible() && scope->isAncestorOf(part)) {
            area = part;
            break;
        }
    }
    // What is left of the control's part of the page, from the inside out;
    // the page's own controls start with its app bar's Back, so the page
    // offers only the control at the place, else its title.
    for (QWidget *part = area;; part = part->parentWidget()) {
        QWidget *target = controlAt(part, part->mapFrom(window, m_place));
        if (!target && part != scope)
            target = firstFocusableIn(part);
        if (!target && part == scope && m_inPage) {
            QWidget *title = pageTitleLabel(scope);
            target = title && title->isVisible() ? title : nullptr;
        }
        if (target) {
            take(target);
            return;
        }
        if (part == scope)
            break;
    }
    holdFocusUntilAControlShows(area, nullptr, area->mapFrom(window, m_place));
}

} // namespace kiru
