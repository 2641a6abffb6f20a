#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "core/network/request_error.h"

class QNetworkReply;

namespace kiru {

// Enforces a connect and a receive time-out on one reply. Qt 6.4 has no
// connect time-out of its own, and its transfer time-out cannot tell the two
// phases apart, so both are timed here:
// - connecting lasts until the first sign of a live connection (request or
//   upload bytes sent, TLS up, or any reply data);
// - receiving starts once the request is sent and restarts on every chunk of
//   the reply. Uploading itself has no time limit.
// An expired time-out aborts the reply; `expired()` then says which one.
class ReplyTimeoutWatch {
public:
    ReplyTimeoutWatch(QNetworkReply *reply, int connectTimeoutMs, int receiveTimeoutMs);

    std::optional<RequestError::Kind> expired() const { return m_expired; }

private:
    QObject m_context;
    QTimer m_connect;
    QTimer m_receive;
    std::optional<RequestError::Kind> m_expired;
};

} // namespace kiru
