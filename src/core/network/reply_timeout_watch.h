#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/network/request_error.h"

class QNetworkReply;

namespace kiru {

// Enforces a connect and a receive time-out on one reply. Qt 6.4 has no
// connect time-out of its own, and its transfer time-out cannot tell the two
// phases apart, so both are timed here:
// - connecting lasts until the first sign of a live connection (request or
//   upload bytes sent, TLS up, or any reply data);
// - receiving starts once the whole request, body included, has left the
//   machine (or at the first sign of a reply) and restarts on every chunk of
//   the reply. Sending a body has no time limit: a large upload on a slow
//   line may take minutes, and cutting it off could leave it accepted but
//   reported failed.
// Qt counts a byte of a body as sent once the system has taken it, and the
// system takes megabytes into its buffers at once. Where the system tells
// what is still queued on the connection (Linux), the count waits while that
// queue drains and starts when it is empty; elsewhere it waits as long as the
// rest takes at the rate the upload itself showed.
// An expired time-out aborts the reply; `expired()` then says which one.
class ReplyTimeoutWatch {
public:
    // `sendsBody` says whether a body follows the request head; then the
    // receive time-out waits for the last byte of it.
    ReplyTimeoutWatch(QNetworkReply *reply, int connectTimeoutMs, int receiveTimeoutMs, bool sendsBody = false);

    std::optional<RequestError::Kind> expired() const { return m_expired; }
    // What ends the wait for the reply when a time-out expires, in place of
    // aborting it (see ReplyIntake::stop).
    void setStop(std::function<void()> stop) { m_stop = std::move(stop); }

    // The bytes written to TCP connections of this process to `url`'s host
    // and port that the other end has not yet acknowledged, or nothing where
    // the system does not tell (or no such connection is found).
    static std::optional<qint64> queuedUploadBytes(const QUrl &url);

private:
    void expire(QNetworkReply *reply, RequestError::Kind kind);
    void bodyHandedOver(qint64 bodyBytes);
    void checkQueue();
    void replyStarted();
    int allowanceAtShownRate(qint64 bodyBytes) const;

    QObject m_context;
    QTimer m_connect;
    QTimer m_receive;
    QTimer m_queueCheck;
    QUrl m_url;
    int m_receiveTimeoutMs;
    std::optional<RequestError::Kind> m_expired;
    std::function<void()> m_stop;
    bool m_bodyPending;
    bool m_replyStarted = false;
    qint64 m_lastQueued = 0;
    // When the upload's bytes were handed over: its first, and the half-way
    // mark, for the rate it showed.
    QElapsedTimer m_uploadClock;
    qint64 m_halfSentAtMs = -1;
};

} // namespace kiru
