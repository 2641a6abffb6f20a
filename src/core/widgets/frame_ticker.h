#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace kiru {

// One frame clock for every animated view of the kit (spinners, shimmer,
// falling petals). The clock runs only while some view subscribes, so hidden
// views cost nothing; views keep a FrameSubscription and start it while shown.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    static FrameTicker &instance();

    // Milliseconds on a monotonic clock shared by all views (for phases that
    // should stay in step, like the shimmer band).
    qint64 nowMs() const { return m_clock.elapsed(); }
    int subscribers() const { return m_subscribers; }

Q_SIGNALS:
    void frame();

private:
    friend class FrameSubscription;
    FrameTicker();
    void addSubscriber();
    void removeSubscriber();

    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_subscribers = 0;
};

// A view's hold on the frame clock: calls back once per frame between
// start() and stop() (or destruction).
class FrameSubscription {
public:
    FrameSubscription() = default;
    ~FrameSubscription() { stop(); }
    FrameSubscription(const FrameSubscription &) = delete;
    FrameSubscription &operator=(const FrameSubscription &) = delete;

    void start(QObject *receiver, std::function<void()> onFrame);
    void stop();
    bool isActive() const { return m_active; }

private:
    QMetaObject::Connection m_connection;
    bool m_active = false;
};

} // namespace kiru
