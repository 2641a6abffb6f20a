#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>

class QNetworkReply;

namespace kiru {

// Reads a reply's body as it arrives: into a sink while the status is a
// success and one is given, else into memory up to a limit, past which the
// reply is aborted at once rather than read to its end.
class ReplyIntake {
public:
    static constexpr qint64 kReadBufferBytes = qint64{2} * 1024 * 1024;

    // `sink` takes each chunk and returns false to stop the download; it
    // must outlive the intake.
    ReplyIntake(QNetworkReply &reply, const std::function<bool(const QByteArray &)> &sink,
                std::optional<qint64> maxBytes);

    // Takes what is left once the reply has finished.
    void finish() { take(); }
    bool tooLarge() const { return m_tooLarge; }
    bool refusedBySink() const { return m_refused; }
    QByteArray kept() const { return m_kept; }

private:
    bool streams() const;
    void checkAnnouncedLength();
    void take();
    void stop(bool &reason);

    QObject m_context;
    QNetworkReply &m_reply;
    const std::function<bool(const QByteArray &)> &m_sink;
    std::optional<qint64> m_maxBytes;
    QByteArray m_kept;
    bool m_tooLarge = false;
    bool m_refused = false;
};

} // namespace kiru
