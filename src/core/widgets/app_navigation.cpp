#include "core/widgets/app_navigation.h"

#include <QDebug>
#include <QWidget>

namespace kiru {

namespace {
std::shared_ptr<AppNavigator> &current()
{
    static std::shared_ptr<AppNavigator> navigator;
    return navigator;
}
} // namespace

void setAppNavigator(std::shared_ptr<AppNavigator> navigator)
{
    current() = std::move(navigator);
}

AppNavigator *appNavigator()
{
    return current().get();
}

void appGo(QWidget *from, const QString &location)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->go(from, location);
    else
        qWarning() << "No navigator for" << location;
}

void appPush(QWidget *from, const QString &location)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->push(from, location);
    else
        qWarning() << "No navigator for" << location;
}

void appPushPage(QWidget *from, QWidget *page)
{
    if (AppNavigator *navigator = appNavigator()) {
        navigator->pushPage(from, page);
        return;
    }
    qWarning() << "No navigator for a page";
    delete page;
}

void appPop(QWidget *from)
{
    if (AppNavigator *navigator = appNavigator())
        navigator->pop(from);
}

} // namespace kiru
