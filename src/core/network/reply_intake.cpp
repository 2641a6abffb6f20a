#include "core/network/reply_intake.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace kiru {

ReplyIntake::ReplyIntake(QNetworkReply &reply, const std::function<bool(const QByteArray &)> &sink,
                         std::optional<qint64> maxBytes)
    : m_reply(reply), m_sink(sink), m_maxBytes(maxBytes)
{
    // Qt reads the socket on a thread of its own and, unbounded, would keep
    // reading a huge body into memory faster than a busy window takes it:
    // a bounded buffer makes it wait until this side has read.
    reply.setReadBufferSize(kReadBufferBytes);
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &m_context, [this] { checkAnnouncedLength(); });
    QObject::connect(&reply, &QNetworkReply::readyRead, &m_context, [this] { take(); });
}

bool ReplyIntake::streams() const
{
    if (!m_sink)
        return false;
    const int status = m_reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

void ReplyIntake::checkAnnouncedLength()
{
    const QVariant length = m_reply.header(QNetworkRequest::ContentLengthHeader);
    if (m_maxBytes && !streams() && length.isValid() && length.toLongLong() > *m_maxBytes)
        stop(m_tooLarge);
}

void ReplyIntake::take()
{
    if (m_tooLarge || m_refused)
        return;
    const QByteArray chunk = m_reply.readAll();
    if (chunk.isEmpty())
        return;
    if (streams()) {
        if (!m_sink(chunk))
            stop(m_refused);
        return;
    }
    m_kept += chunk;
    if (m_maxBytes && m_kept.size() > *m_maxBytes)
        stop(m_tooLarge);
}

void ReplyIntake::stop(bool &reason)
{
    reason = true;
    m_kept.clear();
    m_reply.abort();
}

} // namespace kiru
