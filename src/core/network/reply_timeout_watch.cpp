#include "core/network/reply_timeout_watch.h"

#include <QNetworkReply>

namespace kiru {

ReplyTimeoutWatch::ReplyTimeoutWatch(QNetworkReply *reply, int connectTimeoutMs, int receiveTimeoutMs)
{
    m_connect.setSingleShot(true);
    m_receive.setSingleShot(true);
    m_receive.setInterval(receiveTimeoutMs);

    QObject::connect(&m_connect, &QTimer::timeout, &m_context, [this, reply] {
        m_expired = RequestError::Kind::ConnectionTimeout;
        reply->abort();
    });
    QObject::connect(&m_receive, &QTimer::timeout, &m_context, [this, reply] {
        m_expired = RequestError::Kind::ReceiveTimeout;
        reply->abort();
    });

    const auto connected = [this] { m_connect.stop(); };
    const auto receiving = [this] {
        m_connect.stop();
        m_receive.start();
    };
    QObject::connect(reply, &QNetworkReply::encrypted, &m_context, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &m_context, [this](qint64 sent, qint64) {
        if (sent > 0)
            m_connect.stop();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::readyRead, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &m_context, receiving);

    m_connect.start(connectTimeoutMs);
}

} // namespace kiru
