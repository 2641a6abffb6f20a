#include "core/widgets/page_arrival_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "core/navigation/app_router.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

constexpr const char *kLastFocusProperty = "kiruPageLastFocus";

bool takesTyping(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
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
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (m_page && now && m_page->isAncestorOf(now) && now->isVisible())
                m_page->setProperty(kLastFocusProperty, QVariant::fromValue(QPointer<QWidget>(now)));
        });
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
        const QString location = QUrl(m_router->location()).path();
        if (page == m_page) {
            m_location = location;
            return;
        }
        const bool sameLocation = location == m_location;
        m_page = page;
        m_location = location;
        stopWaiting();
        if (!page->isVisible())
            return; // the window opens later and gives its first control the focus
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() != page->window())
            return;
        if (focus && focus->isVisible() && takesTyping(focus))
            return;
        // Resting on the page or around it (the page that had it went), the
        // focus was put by no one.
        if (sameLocation && focus && focus->isVisible() && focus != page && !focus->isAncestorOf(page))
            return;
        QWidget *target = page->property(kLastFocusProperty).value<QPointer<QWidget>>();
        if (!canTakeFocus(target, page))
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
        if (!std::exchange(m_watchingShows, true))
            qApp->installEventFilter(this);
    }

    void stopWaiting()
    {
        m_loading = nullptr;
        if (std::exchange(m_watchingShows, false))
            qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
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
        if (focus && focus != page && focus->isVisible()) {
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
    QString m_location;
    QPointer<QWidget> m_loading;
    bool m_scheduled = false;
    bool m_watchingShows = false;
    bool m_retryScheduled = false;
};

} // namespace

void followPageArrivals(AppRouter &router)
{
    new PageArrivalFocus(router);
}

} // namespace kiru
