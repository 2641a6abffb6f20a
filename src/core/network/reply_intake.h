#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkReply;

namespace kiru {

// How the wait for a reply ended: the reply finished, or this side stopped
// waiting for it (it is then deleted, never aborted: see abortReply).
class ReplyEnd : public QObject {
    Q_OBJECT
public:
    enum class Reason { Finished, TooLarge, RefusedBySink, Cancelled, TimedOut };
    void end(Reason reason)
    {
        if (m_reason)
            return;
        m_reason = reason;
        Q_EMIT ended();
    }
    std::optional<Reason> reason() const { return m_reason; }

Q_SIGNALS:
    void ended();

private:
    std::optional<Reason> m_reason;
};

// Reads a reply's body as it arrives: into a sink while the status is a
// success and one is given, else into memory up to a limit, past which the
// reply is aborted at once rather than read to its end. Every client of the
// web service, with or without the token, reads its replies through one.
class ReplyIntake {
public:
    static constexpr qint64 kReadBufferBytes = qint64{2} * 1024 * 1024;
    // The largest body read into memory: well above the largest list the web
    // service sends, far below what would exhaust the machine.
    static constexpr qint64 kDefaultMaxBytes = qint64{16} * 1024 * 1024;
    static constexpr const char *kTooLargeText = "The server's reply is too large to load.";

    // `sink` takes each chunk and returns false to stop the download.
    ReplyIntake(QNetworkReply &reply, std::function<bool(const QByteArray &)> sink, std::optional<qint64> maxBytes);

    // Waits for the reply to end and takes what is left of its body. Throws
    // RequestError when the body was over the limit (BadResponse), or the
    // sink or a cancel stopped it (Cancelled). After a time-out it returns
    // at once; the time-out watch tells it.
    QCoro::Task<> untilFinished();
    // Ends the wait without the reply: its owner deletes it, which ends its
    // request without failing it a second time.
    void stop(ReplyEnd::Reason reason);
    // Safe to call after the intake is gone (a user's cancel).
    std::function<void()> canceller();
    QByteArray kept() const { return m_kept; }

private:
    bool streams() const;
    void checkAnnouncedLength();
    void take();

    ReplyEnd m_end;
    QNetworkReply &m_reply;
    std::function<bool(const QByteArray &)> m_sink;
    std::optional<qint64> m_maxBytes;
    QByteArray m_kept;
};

// A reply body decoded as a JSON object (ApiClient::decodeJsonMap), or the
// reason it holds none.
struct JsonBodyDecoding {
    std::optional<QJsonObject> object;
    QString problem;
};

// Decodes a body read whole. A large one is parsed on a worker thread:
// parsing a long list on the GUI thread would stall the window.
QCoro::Task<JsonBodyDecoding> decodeJsonBody(QByteArray bytes);

} // namespace kiru
