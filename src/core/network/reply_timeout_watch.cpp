#include "core/network/reply_timeout_watch.h"

#include "core/network/reply_ptr.h"

#include <QNetworkReply>
#include <algorithm>

namespace kiru {

namespace {

// No uplink slower than this is waited for: the rate at which the part of a
// body still queued below Qt is taken to leave.
constexpr qint64 kSlowestUploadBytesPerSecond = qint64{16} * 1024;
// The most of a body that can still be queued once Qt has handed all of it
// over: the system's socket buffers (a few MB by default, tens when tuned)
// and a local relay's. What lies beyond has left the machine.
constexpr qint64 kMostQueuedUploadBytes = 32LL * 1024 * 1024;

// How long the end of a body may still be on its way after Qt has handed its
// last byte to the system.
int queuedUploadAllowanceMs(qint64 bodyBytes)
{
    const qint64 queued = std::clamp<qint64>(bodyBytes, 0, kMostQueuedUploadBytes);
    return static_cast<int>(queued * 1000 / kSlowestUploadBytesPerSecond);
}

} // namespace

void ReplyTimeoutWatch::expire(QNetworkReply *reply, RequestError::Kind kind)
{
    if (reply->isFinished())
        return;
    if (m_stop) {
        m_expired = kind;
        m_stop();
        return;
    }
    abortReply(reply);
    // A reply that failed on its own meanwhile keeps its own reason.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        m_expired = kind;
}

ReplyTimeoutWatch::ReplyTimeoutWatch(QNetworkReply *reply, int connectTimeoutMs, int receiveTimeoutMs, bool sendsBody)
    : m_receiveTimeoutMs(receiveTimeoutMs), m_bodyPending(sendsBody)
{
    m_connect.setSingleShot(true);
    m_receive.setSingleShot(true);

    // The reply can go before the watch: its manager deletes it on the way
    // out, while the request that waits for it never runs again.
    QObject::connect(&m_connect, &QTimer::timeout, reply,
                     [this, reply] { expire(reply, RequestError::Kind::ConnectionTimeout); });
    QObject::connect(&m_receive, &QTimer::timeout, reply,
                     [this, reply] { expire(reply, RequestError::Kind::ReceiveTimeout); });

    const auto connected = [this] { m_connect.stop(); };
    const auto receiving = [this] {
        m_replyStarted = true;
        m_connect.stop();
        m_receive.start(m_receiveTimeoutMs);
    };
    // Qt reports the request as sent once its head is written; the body may
    // still be on its way for a long time then.
    const auto requestSent = [this] {
        m_connect.stop();
        if (!m_bodyPending)
            m_receive.start(m_receiveTimeoutMs);
    };
    QObject::connect(reply, &QNetworkReply::encrypted, &m_context, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &m_context, [this](qint64 sent, qint64 total) {
        if (sent > 0)
            m_connect.stop();
        if (!m_bodyPending || (total > 0 && sent < total))
            return;
        m_bodyPending = false;
        // Qt counts a byte as sent once the system has taken it, and the
        // system takes megabytes into its buffers at once: the end of the body
        // may still be crossing a slow line. The silence before the answer
        // counts only after what may still be queued could have left.
        if (!m_replyStarted)
            m_receive.start(m_receiveTimeoutMs + queuedUploadAllowanceMs(std::max(sent, total)));
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &m_context, requestSent);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::readyRead, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &m_context, receiving);

    m_connect.start(connectTimeoutMs);
}

} // namespace kiru
