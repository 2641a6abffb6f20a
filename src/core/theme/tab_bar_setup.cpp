/*
 * Hangs an event filter on the application that catches the Polish event of each tab bar, marks
 * the bar with a property and hands it to the given function.
 */
#include "core/theme/tab_bar_setup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>
#include <QVariant>

namespace kiru {

namespace {

class TabBarSetUp : public QObject {
public:
    TabBarSetUp(const QString &name, std::function<void(QTabBar *)> setUp, QObject *parent)
        : QObject(parent), m_done(name.toUtf8()), m_setUp(std::move(setUp))
    {
        setObjectName(name);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            auto *bar = qobject_cast<QTabBar *>(watched);
            if (bar && !bar->property(m_done.constData()).toBool()) {
                // Marked before the call, so a Polish event raised inside m_setUp finds the flag
                // and does not run it again.
                bar->setProperty(m_done.constData(), true);
                m_setUp(bar);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QByteArray m_done;
    std::function<void(QTabBar *)> m_setUp;
};

} // namespace

void setUpEveryTabBar(QCoreApplication &app, const QString &name, std::function<void(QTabBar *)> setUp)
{
    // The filter is a direct child of app and bears the set-up's name, so finding one means it is
    // already installed.
    if (app.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new TabBarSetUp(name, std::move(setUp), &app));
}

} // namespace kiru
