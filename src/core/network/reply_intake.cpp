#include "core/network/reply_intake.h"

#include <QFuture>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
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
    // The wait resumes through a queued call, so a reply can end and still
    // be deleted by its manager (on the client's way out) before the request
    // runs again. Resumed then, the request would read and delete a reply
    // that is gone, on behalf of a client that is gone too: its wake-up is
    // dropped, and it never runs again, like one whose reply went first.
    QObject::connect(&reply, &QObject::destroyed, &m_end,
                     [this] { QCoreApplication::removePostedEvents(&m_end, QEvent::MetaCall); });
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &m_end, [this] { checkAnnouncedLength(); });
    QObject::connect(&reply, &QNetworkReply::readyRead, &m_end, [this] { take(); });
    QObject::connect(&reply, &QNetworkReply::finished, &m_end, [this] {
        take();
        m_end.end(ReplyEnd::Reason::Finished);
    });
}

QCoro::Task<> ReplyIntake::untilFinished()
{
    if (!m_end.reason() && m_reply.isFinished()) {
        take();
        m_end.end(ReplyEnd::Reason::Finished);
    }
    if (!m_end.reason())
        co_await qCoro(&m_end, &ReplyEnd::ended);
    switch (*m_end.reason()) {
    case ReplyEnd::Reason::Finished:
    case ReplyEnd::Reason::TimedOut:
        break;
    case ReplyEnd::Reason::TooLarge:
        throw RequestError(RequestError::Kind::BadResponse, QString::fromLatin1(kTooLargeText));
    case ReplyEnd::Reason::RefusedBySink:
        throw RequestError(RequestError::Kind::Cancelled, QStringLiteral("The download was stopped."));
    case ReplyEnd::Reason::Cancelled:
        throw RequestError(RequestError::Kind::Cancelled, QStringLiteral("Operation canceled"));
    }
}

void ReplyIntake::stop(ReplyEnd::Reason reason)
{
    if (m_end.reason())
        return;
    m_kept.clear();
    m_kept.squeeze();
    m_end.end(reason);
}

std::function<void()> ReplyIntake::canceller()
{
    return [end = QPointer<ReplyEnd>(&m_end), this] {
        if (end)
            stop(ReplyEnd::Reason::Cancelled);
    };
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
        stop(ReplyEnd::Reason::TooLarge);
}

void ReplyIntake::take()
{
    if (m_end.reason())
        return;
    const QByteArray chunk = m_reply.readAll();
    if (chunk.isEmpty())
        return;
    if (streams()) {
        if (!m_sink(chunk))
            stop(ReplyEnd::Reason::RefusedBySink);
        return;
    }
    m_kept += chunk;
    if (m_maxBytes && m_kept.size() > *m_maxBytes)
        stop(ReplyEnd::Reason::TooLarge);
}

QCoro::Task<JsonBodyDecoding> decodeJsonBody(QByteArray bytes)
{
    if (bytes.size() <= kDecodeOnGuiThreadMaxBytes)
        co_return decodeNow(bytes);
    QFuture<JsonBodyDecoding> decoding = QtConcurrent::run(decodeNow, bytes);
    co_return co_await decoding;
}

} // namespace kiru

#include "moc_reply_intake.cpp"
