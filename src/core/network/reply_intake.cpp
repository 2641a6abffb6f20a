#include "core/network/reply_intake.h"

#include <QFuture>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include "core/network/api_client.h"
#include "core/network/request_error.h"

namespace kiru {

namespace {

// Below this a body is parsed where it arrived: a thread hop costs more.
constexpr qsizetype kDecodeOnGuiThreadMaxBytes = qsizetype{256} * 1024;

JsonBodyDecoding decodeNow(const QByteArray &bytes)
{
    try {
        return {ApiClient::decodeJsonMap(bytes), {}};
    } catch (const FormatError &error) {
        return {std::nullopt, error.message()};
    }
}

} // namespace

ReplyIntake::ReplyIntake(QNetworkReply &reply, std::function<bool(const QByteArray &)> sink,
                         std::optional<qint64> maxBytes)
    : m_reply(reply), m_sink(std::move(sink)), m_maxBytes(maxBytes)
{
    // Qt reads the socket on a thread of its own and, unbounded, would keep
    // reading a huge body into memory faster than a busy window takes it:
    // a bounded buffer makes it wait until this side has read.
    reply.setReadBufferSize(kReadBufferBytes);
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &m_context, [this] { checkAnnouncedLength(); });
    QObject::connect(&reply, &QNetworkReply::readyRead, &m_context, [this] { take(); });
}

QCoro::Task<> ReplyIntake::untilFinished()
{
    if (!m_reply.isFinished())
        co_await qCoro(&m_reply, &QNetworkReply::finished);
    take();
    if (m_tooLarge)
        throw RequestError(RequestError::Kind::BadResponse, QString::fromLatin1(kTooLargeText));
    if (m_refused)
        throw RequestError(RequestError::Kind::Cancelled, QStringLiteral("The download was stopped."));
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
    m_kept.squeeze();
    m_reply.abort();
}

QCoro::Task<JsonBodyDecoding> decodeJsonBody(QByteArray bytes)
{
    if (bytes.size() <= kDecodeOnGuiThreadMaxBytes)
        co_return decodeNow(bytes);
    QFuture<JsonBodyDecoding> decoding = QtConcurrent::run(decodeNow, bytes);
    co_return co_await decoding;
}

} // namespace kiru
