#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <qcoro/qcorotask.h>
#include <stdexcept>

class QWidget;

namespace kiru {

// The desktop side of the reading window's full-screen switch.
class ReaderWindowHost {
public:
    virtual ~ReaderWindowHost() = default;
    // Enters (true) or leaves (false) full screen; answers whether the window
    // did as asked.
    virtual QCoro::Task<bool> setFullScreen(bool value) = 0;
};

// Switches the app's main window between full screen and the state it had
// before (maximised stays maximised).
class WindowReaderHost : public ReaderWindowHost {
public:
    void setWindow(QWidget *window) { m_window = window; }
    QCoro::Task<bool> setFullScreen(bool value) override;

private:
    QPointer<QWidget> m_window;
};

class ReaderWindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the window is in full-screen reading mode. The shell and the page
// navigation hide their chrome while it is on; the PDF reader switches it.
// Calls to the host never overlap: they run in the order they were asked for.
class ReaderWindowMode : public QObject {
    Q_OBJECT
public:
    explicit ReaderWindowMode(std::shared_ptr<ReaderWindowHost> host, QObject *parent = nullptr);

    // The process-wide instance, switching the window set on its host.
    static ReaderWindowMode &instance();
    static WindowReaderHost &windowHost();

    bool fullScreen() const { return m_fullScreen; }
    // Fails with "Could not change full-screen mode." when the host does not
    // confirm; the mode then keeps its value.
    QCoro::Task<> setFullScreen(bool value);
    // Leaves full screen: the mode is off at once, the host is told after the
    // calls already queued; never fails.
    QCoro::Task<> release();

Q_SIGNALS:
    void fullScreenChanged(bool fullScreen);
    void hostCallFinished();

private:
    QCoro::Task<bool> callHostInTurn(bool value);
    void setMode(bool value);

    std::shared_ptr<ReaderWindowHost> m_host;
    bool m_fullScreen = false;
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
};

} // namespace kiru
