/*
 * Switches a window in and out of full screen and keeps the mode that views follow. setFullScreen
 * asks the host first and changes the mode only once it confirms; release changes the mode first
 * and asks afterwards. Both go through callHostInTurn, where tickets keep the host calls in order.
 */
#include "core/platform/reader_window_mode.h"

#include "core/utils/logging.h"

#include <QWidget>
#include <qcoro/qcorosignal.h>

namespace kiru {

QCoro::Task<bool> WindowReaderHost::setFullScreen(bool value)
{
    QWidget *window = m_window ? m_window->window() : nullptr;
    if (!window)
        co_return false;
    const Qt::WindowStates state = window->windowState();
    if (value)
        window->setWindowState(state | Qt::WindowFullScreen);
    else
        window->setWindowState(state & ~Qt::WindowFullScreen);
    co_return window->windowState().testFlag(Qt::WindowFullScreen) == value;
}

ReaderWindowMode::ReaderWindowMode(std::shared_ptr<ReaderWindowHost> host, QObject *parent)
    : QObject(parent), m_host(std::move(host))
{
}

WindowReaderHost &ReaderWindowMode::windowHost()
{
    static const auto host = std::make_shared<WindowReaderHost>();
    return *host;
}

ReaderWindowMode &ReaderWindowMode::instance()
{
    static ReaderWindowMode *mode = [] {
        // The host lives as long as the process; share it without owning it twice.
        std::shared_ptr<ReaderWindowHost> host(&windowHost(), [](ReaderWindowHost *) {});
        return new ReaderWindowMode(std::move(host));
    }();
    return *mode;
}

QCoro::Task<> ReaderWindowMode::setFullScreen(bool value)
{
    const bool confirmed = co_await callHostInTurn(value);
    if (!confirmed)
        throw ReaderWindowError("Could not change full-screen mode.");
    setMode(value);
}

QCoro::Task<> ReaderWindowMode::release()
{
    setMode(false);
    try {
        co_await callHostInTurn(false);
    } catch (...) {
        // Leaving is best effort: the chrome is already back.
        logSwallowed(lcPlatform, "could not leave full-screen reading");
    }
}

QCoro::Task<bool> ReaderWindowMode::callHostInTurn(bool value)
{
    const quint64 ticket = m_nextTicket++;
    // The signal wakes every waiter, so each checks its ticket again: with 0, 1 and 2 queued, the
    // end of 0 sets m_serving to 1, ticket 1 goes on and 2 waits once more.
    while (m_serving != ticket)
        co_await qCoro(this, &ReaderWindowMode::hostCallFinished);
    const std::shared_ptr<ReaderWindowHost> host = m_host;
    bool confirmed = false;
    std::exception_ptr failure;
    try {
        confirmed = co_await host->setFullScreen(value);
    } catch (...) {
        // Kept until the turn has been passed on. Leaving with the exception here would hold
        // m_serving at this ticket and block all later calls.
        failure = std::current_exception();
    }
    // Has to come before the signal, since the woken waiters compare their tickets with the new
    // value.
    ++m_serving;
    Q_EMIT hostCallFinished();
    if (failure)
        std::rethrow_exception(failure);
    co_return confirmed;
}

void ReaderWindowMode::setMode(bool value)
{
    if (m_fullScreen == value)
        return;
    m_fullScreen = value;
    Q_EMIT fullScreenChanged(value);
}

} // namespace kiru

#include "moc_reader_window_mode.cpp"
