/*
 * Passes navigation requests from widgets to the one installed AppNavigator, and supplies default
 * behaviour for going back and for asking pages before leaving. Without a navigator, requests to
 * open a location or page log a warning, while back and pop do nothing. Leaving is a two-step
 * path: the guards are asked first, and the pop follows only on consent.
 */
#include "core/widgets/app_navigation.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

#include "core/navigation/page_leave_guard.h"
#include "core/utils/logging.h"

namespace kiru {

namespace {
std::shared_ptr<AppNavigator> &current()
{
    static std::shared_ptr<AppNavigator> navigator;
    return navigator;
}

// Kept apart because appPushPageForResult uses plain return statements and so cannot itself be a
// coroutine.
QCoro::Task<QVariant> noNavigatorPageResult()
{
    co_return QVariant();
}

} // namespace

QCoro::Task<> AppNavigator::back(QWidget *from)
{
    // The widget may be deleted while the question is open, so it is tracked and tested again
    // before the pop.
    const QPointer<QWidget> source(from);
    QWidget *page = from ? from->window() : nullptr;
    // The nearest guard wins, starting with the widget itself; without one, its window is asked
    // about.
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (dynamic_cast<PageLeaveGuard *>(w)) {
            page = w;
            break;
        }
    }
    const bool leave = co_await confirmLeave(page);
    if (leave && source)
        appPop(source);
}

QCoro::Task<bool> AppNavigator::confirmLeaveAll(QWidget *from)
{
    // Tracked pointers, since a page may be deleted while another is being asked. The search
    // covers the window's descendants at any depth but not the window itself; without a source
    // widget the list stays empty.
    QList<QPointer<QWidget>> pages;
    if (QWidget *window = from ? from->window() : nullptr) {
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (dynamic_cast<PageLeaveGuard *>(widget))
                pages.append(widget);
        }
    }
    co_return co_await confirmLeavePages(std::move(pages));
}

QCoro::Task<bool> appConfirmLeaveAll(QWidget *from)
{
    if (AppNavigator *navigator = appNavigator())
        co_return co_await navigator->confirmLeaveAll(from);
    // With no navigator there is nobody to ask, so leaving is allowed.
    co_return true;
}

// This default does not wait for the page: it ends right after the push with an invalid QVariant.
// A navigator that can deliver results has to override it.
QCoro::Task<QVariant> AppNavigator::pushPageForResult(QWidget *from, QWidget *page)
{
    pushPage(from, page);
    co_return QVariant();
}

void setAppNavigator(std::shared_ptr<AppNavigator> navigator)
{
    current() = std::move(navigator);
}

// The pointer is borrowed; it can become invalid once setAppNavigator replaces the navigator.
AppNavigator *appNavigator()
{
    return current().get();
}

void appGo(QWidget *from, const QString &location)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->go(from, location);
    else
        qCWarning(lcNav, "no navigator for %s", qUtf8Printable(withoutSecrets(location)));
}

void appLeaveTo(QWidget *from, const QString &location)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->leaveTo(from, location);
    else
        qWarning() << "No navigator for" << location;
}

void appPush(QWidget *from, const QString &location)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->push(from, location);
    else
        qCWarning(lcNav, "no navigator for %s", qUtf8Printable(withoutSecrets(location)));
}

void appReplace(QWidget *from, const QString &location)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->replace(from, location);
    else
        qCWarning(lcNav, "no navigator for %s", qUtf8Printable(withoutSecrets(location)));
}

void appPushPage(QWidget *from, QWidget *page)
{
    if (AppNavigator *navigator = appNavigator()) {
        navigator->pushPage(from, page);
        return;
    }
    qCWarning(lcNav, "no navigator for a page");
    // The caller has given the page away, so it is deleted here when no navigator takes it.
    delete page;
}

QCoro::Task<QVariant> appPushPageForResult(QWidget *from, QWidget *page)
{
    if (AppNavigator *navigator = appNavigator())
        return navigator->pushPageForResult(from, page);
    qCWarning(lcNav, "no navigator for a page");
    delete page;
    return noNavigatorPageResult();
}

void appBack(QWidget *from)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->back(from);
}

void appPop(QWidget *from, const QVariant &result)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->pop(from, result);
}

} // namespace kiru
