#include "core/network/reply_timeout_watch.h"

#include <QNetworkReply>

namespace kiru {

ReplyTimeoutWatch::ReplyTimeoutWatch(QNetworkReply *reply, int connectTimeoutMs, int receiveTimeoutMs, bool sendsBody)
    : m_bodyPending(sendsBody)
{
    m_connect.setSingleShot(true);
    m_receive.setSingleShot(true);
    m_receive.setInterval(receiveTimeoutMs);

    // The reply can go before the watch: its manager deletes it on the way
    // out, while the request that waits for it never runs again.
    QObject::connect(&m_connect, &QTimer::timeout, reply, [this, reply] {
        m_expired = RequestError::Kind::ConnectionTimeout;
        reply->abort();
    });
    QObject::connect(&m_receive, &QTimer::timeout, reply, [this, reply] {
        m_expired = RequestError::Kind::ReceiveTimeout;
        reply->abort();
    });

    const auto connected = [this] { m_connect.stop(); };
    const auto receiving = [this] {
        m_replyStarted = true;
        m_connect.stop();
        m_receive.start();
    };
    // Qt reports the request as sent once its head is written; the body may
    // still be on its way for a long time then.
    const auto requestSent = [this] {
        m_connect.stop();
        if (!m_bodyPending)
            m_receive.start();
    };
    QObject::connect(reply, &QNetworkReply::encrypted, &m_context, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &m_context, [this](qint64 sent, qint64 total) {
        if (sent > 0)
            m_connect.stop();
        if (!m_bodyPending || (total > 0 && sent < total))
            return;
        m_bodyPending = false;
        // From here on the silence before the answer counts.
        if (!m_replyStarted)
            m_receive.start();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &m_context, requestSent);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::readyRead, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &m_context, receiving);

    m_connect.start(connectTimeoutMs);
}

} // namespace kiru
