#pragma once

#include <QObject>
#include <QTimer>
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
// - receiving starts once the whole request, body included, has gone out (or
//   at the first sign of a reply) and restarts on every chunk of the reply.
//   Sending a body has no time limit: a large upload on a slow line may take
//   minutes, and cutting it off could leave it accepted but reported failed.
//   As the system takes megabytes of a body into its buffers at once, the
//   count after a body waits as long as the rest of it may take to leave at
//   the slowest uplink waited for.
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

private:
    void expire(QNetworkReply *reply, RequestError::Kind kind);

    QObject m_context;
    QTimer m_connect;
    QTimer m_receive;
    int m_receiveTimeoutMs;
    std::optional<RequestError::Kind> m_expired;
    std::function<void()> m_stop;
    bool m_bodyPending;
    bool m_replyStarted = false;
};

} // namespace kiru
