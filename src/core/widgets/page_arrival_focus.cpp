#include "core/widgets/page_arrival_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "core/navigation/app_router.h"
#include "core/widgets/keyboard_focus_internal.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

constexpr const char *kLastFocusProperty = "kiruPageLastFocus";

// A control outside the page that has the focus before the user's first
// key or click: the window's opening gave it its first control. A cover
// over the page (the update check's) keeps the focus it holds.
bool givenByTheOpening(const QWidget *page, const QWidget *focus)
{
    return !page->isAncestorOf(focus) && (focus->focusPolicy() & Qt::TabFocus) && !focus_detail::takesTyping(focus);
}

// A widget outside the page that lies over all of it: a cover such as the
// update check's, which holds the focus while the page under it is built.
bool liesOver(const QWidget *widget, const QWidget *page)
{
    if (!widget || !widget->isVisible() || widget->isWindow() || widget->window() != page->window() ||
        widget->isAncestorOf(page) || page->isAncestorOf(widget))
        return false;
    const QWidget *window = page->window();
    const QRect pageBox(page->mapTo(window, QPoint(0, 0)), page->size());
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).contains(pageBox);
}

bool canTakeFocus(const QWidget *widget, const QWidget *page)
{
    return widget && page->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled();
}

class PageArrivalFocus : public QObject {
public:
    explicit PageArrivalFocus(AppRouter &router) : QObject(&router), m_router(&router)
    {
        connect(&router, &AppRouter::locationChanged, this, &PageArrivalFocus::schedule);
        // The control last focused in the shown page, given back when the
        // page is shown again (Back to the list whose card opened a page).
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            if (m_page && now && m_page->isAncestorOf(now) && now->isVisible())
                m_page->setProperty(kLastFocusProperty, QVariant::fromValue(QPointer<QWidget>(now)));
            // Cleared in the active window at start (the update check's
            // cover that had it went): the page takes it.
            if (m_startUp && !now && old && m_page && QApplication::activeWindow() == m_page->window())
                scheduleRegain();
            if (m_arrivalAfterDialog && now && now->window() == m_arrivalAfterDialog->window())
                arriveAfterDialog(now);
        });
        // Until the user's first key or click, the focus the window's
        // opening gives (its first control, the page bar's Back) and the
        // update check's cover takes and drops was put by no one.
        qApp->installEventFilter(this);
        schedule();
    }

private:
    // The pages settle (a pop shows the page below only after the one
    // above has gone), and a page may focus a field of its own first.
    void schedule()
    {
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            settle();
        });
    }

    void settle()
    {
        QWidget *page = m_router ? m_router->currentPage() : nullptr;
        if (!page)
            return;
        markAsPage(page);
        // A page pushed ready-built keeps the location of the page below it
        // (as that one does when it shows again): only the same identity at
        // the same place is the same page built again.
        const QString identity = QUrl(m_router->location()).path() + QLatin1Char('\n') + m_router->currentIdentity();
        if (page == m_page) {
            m_identity = identity;
            return;
        }
        const bool builtAgain = identity == m_identity;
        if (m_page)
            m_page->removeEventFilter(this);
        m_page = page;
        m_identity = identity;
        // Shown later (the window opens, a cover goes): regainFocus.
        page->installEventFilter(this);
        stopWaiting();
        if (!page->isVisible())
            return;
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() != page->window()) {
            // A dialog has the keyboard (the leave question the page above
            // asked as it went): the page takes the focus when the window
            // gets it back.
            m_arrivalAfterDialog = page;
            return;
        }
        if (focus && focus->isVisible() && focus_detail::takesTyping(focus))
            return;
        // Resting on the page or around it (the page that had it went), the
        // focus was put by no one.
        if (builtAgain && focus && focus->isVisible() && focus != page && !focus->isAncestorOf(page))
            return;
        focusPage(page, focus);
    }

    // The control that had the focus in the page, else its title or first
    // control.
    void focusPage(QWidget *page, const QWidget *focus)
    {
        QWidget *target = page->property(kLastFocusProperty).value<QPointer<QWidget>>();
        // The control the window's activation gave the focus (the page bar's
        // Back, when the window is activated again at start) was noted as
        // the page's last focus too, but no one chose it.
        if (!canTakeFocus(target, page) || (target == focus && openingChose(page, focus)))
            target = contentTarget(page);
        if (!target) {
            // Still loading: the page holds the focus (and is named) until
            // its title or a control shows.
            target = page;
            waitForContent(page);
        }
        if (target != focus)
            target->setFocus(Qt::OtherFocusReason);
    }

    // The window has the keyboard back after a dialog that was open as the
    // page arrived: what the window gave the focus to (its first control,
    // the page bar, or a rest around the pages) was chosen by no one.
    void arriveAfterDialog(QWidget *focus)
    {
        QWidget *page = std::exchange(m_arrivalAfterDialog, nullptr);
        if (!page || page != m_page || !page->isVisible())
            return;
        if (page->isAncestorOf(focus) && focus->isVisible())
            return;
        focusPage(page, focus);
    }

    static QWidget *contentTarget(QWidget *page)
    {
        QWidget *title = pageTitleLabel(page);
        return canTakeFocus(title, page) ? title : firstFocusableIn(page);
    }

    // Watches what shows in the page until the focus can move on to it,
    // unless someone moved it elsewhere meanwhile.
    void waitForContent(QWidget *page)
    {
        m_loading = page;
        if (!std::exchange(m_watchingShows, true) && !m_startUp)
            qApp->installEventFilter(this);
    }

    void stopWaiting()
    {
        m_loading = nullptr;
        if (std::exchange(m_watchingShows, false) && !m_startUp)
            qApp->removeEventFilter(this);
    }

    // Before the user's first key or click: the focus the window's opening
    // or activation put. A cover over the page keeps what it holds (it would
    // take the focus straight back from the page, again and again while it
    // stays); the page takes the focus when the cover lets it go.
    bool openingChose(const QWidget *page, const QWidget *focus) const
    {
        return m_startUp && !liesOver(focus, page) && (focus == m_activationFocus || givenByTheOpening(page, focus));
    }

    void scheduleRegain()
    {
        if (std::exchange(m_regainScheduled, true))
            return;
        QTimer::singleShot(0, this, [this] {
            m_regainScheduled = false;
            regainFocus();
        });
    }

    // The page shown again without a change of location (the window
    // opened), or the focus gone from the window (a cover over the page had
    // it and went): the focus that the window's opening gave, or none, goes
    // to the page.
    void regainFocus()
    {
        QWidget *page = m_router ? m_router->currentPage() : nullptr;
        if (page != m_page) {
            // Built again in its place (a new session's page).
            settle();
            return;
        }
        if (!page || !page->isVisible())
            return;
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() != page->window())
            return;
        const bool putByNoOne = !focus || !focus->isVisible() || focus->isWindow() || openingChose(page, focus);
        if (putByNoOne)
            focusPage(page, focus);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (m_startUp && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)) {
            m_startUp = false;
            if (!m_watchingShows)
                qApp->removeEventFilter(this);
        }
        // The window activated late gives its first control the focus.
        if (m_startUp && type == QEvent::FocusIn && watched->isWidgetType() &&
            static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
            m_activationFocus = static_cast<QWidget *>(watched);
        if ((type == QEvent::Show && watched == m_page) ||
            (m_startUp && (type == QEvent::FocusIn || type == QEvent::WindowActivate)))
            scheduleRegain();
        if (event->type() == QEvent::Show && m_loading && watched->isWidgetType() &&
            m_loading->isAncestorOf(static_cast<QWidget *>(watched)) && !m_retryScheduled) {
            m_retryScheduled = true;
            QTimer::singleShot(0, this, [this] {
                m_retryScheduled = false;
                focusLoadedContent();
            });
        }
        return false;
    }

    void focusLoadedContent()
    {
        QWidget *page = m_loading;
        if (!page || page != m_page || !page->isVisible()) {
            stopWaiting();
            return;
        }
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus != page && focus->isVisible() && !openingChose(page, focus)) {
            stopWaiting();
            return;
        }
        if (QWidget *target = contentTarget(page)) {
            stopWaiting();
            target->setFocus(Qt::OtherFocusReason);
        }
    }

    QPointer<AppRouter> m_router;
    QPointer<QWidget> m_page;
    QString m_identity;
    QPointer<QWidget> m_loading;
    QPointer<QWidget> m_arrivalAfterDialog;
    bool m_scheduled = false;
    bool m_watchingShows = false;
    bool m_retryScheduled = false;
    bool m_regainScheduled = false;
    bool m_startUp = true;
    QPointer<QWidget> m_activationFocus;
};

} // namespace

void followPageArrivals(AppRouter &router)
{
    new PageArrivalFocus(router);
}

} // namespace kiru
