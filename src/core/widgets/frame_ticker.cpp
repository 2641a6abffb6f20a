/*
 * Counts the running subscriptions and keeps one 16 ms timer going while that count is above zero.
 * Each subscription adds itself at most once, because m_active pairs every counted start with one
 * stop.
 */
#include "core/widgets/frame_ticker.h"

namespace kiru {

FrameTicker &FrameTicker::instance()
{
    static FrameTicker *ticker = new FrameTicker; // lives for the whole process
    return *ticker;
}

FrameTicker::FrameTicker()
{
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, &FrameTicker::frame);
}

void FrameTicker::addSubscriber()
{
    if (m_subscribers++ == 0)
        m_timer.start();
}

void FrameTicker::removeSubscriber()
{
    if (m_subscribers > 0 && --m_subscribers == 0)
        m_timer.stop();
}

void FrameSubscription::start(QObject *receiver, std::function<void()> onFrame)
{
    // Restarting first drops the old connection and its count, so the receiver is not called twice
    // per frame.
    stop();
    FrameTicker &ticker = FrameTicker::instance();
    m_connection = QObject::connect(&ticker, &FrameTicker::frame, receiver, std::move(onFrame));
    ticker.addSubscriber();
    m_active = true;
}

void FrameSubscription::stop()
{
    if (!m_active)
        return;
    QObject::disconnect(m_connection);
    FrameTicker::instance().removeSubscriber();
    m_active = false;
}

} // namespace kiru

#include "moc_frame_ticker.cpp"
