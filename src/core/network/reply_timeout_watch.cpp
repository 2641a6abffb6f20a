#include "core/network/reply_timeout_watch.h"

#include "core/network/reply_ptr.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <algorithm>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <dirent.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace kiru {

namespace {

// The most of a body that can still be queued once Qt has handed all of it
// over: the system's socket buffers (a few MB by default, tens when tuned).
constexpr qint64 kMostQueuedUploadBytes = 32LL * 1024 * 1024;
// Below this the second half of a body went over too fast to show a rate: it
// went into the system's buffers, not over the line.
constexpr qint64 kShortestMeasuredMs = 50;

int queueCheckIntervalMs(int receiveTimeoutMs)
{
    return std::clamp(receiveTimeoutMs / 10, 10, 250);
}

#ifdef Q_OS_LINUX
bool isPeer(int fd, const QHostAddress &host, quint16 port)
{
    int type = 0;
    socklen_t typeLength = sizeof(type);
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM)
        return false;
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof(peer);
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLength) != 0)
        return false;
    const QHostAddress address(reinterpret_cast<const sockaddr *>(&peer));
    quint16 peerPort = 0;
    if (peer.ss_family == AF_INET)
        peerPort = ntohs(reinterpret_cast<const sockaddr_in *>(&peer)->sin_port);
    else if (peer.ss_family == AF_INET6)
        peerPort = ntohs(reinterpret_cast<const sockaddr_in6 *>(&peer)->sin6_port);
    else
        return false;
    // A host given by name is not resolved again here: every connection to
    // its port counts, which only ever waits longer.
    return peerPort == port && (host.isNull() || host.isEqual(address, QHostAddress::TolerantConversion));
}
#endif

} // namespace

std::optional<qint64> ReplyTimeoutWatch::queuedUploadBytes(const QUrl &url)
{
#ifdef Q_OS_LINUX
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    const QHostAddress host(url.host());
    DIR *folder = opendir("/proc/self/fd");
    if (!folder)
        return std::nullopt;
    std::optional<qint64> queued;
    while (const dirent *entry = readdir(folder)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(folder))
            continue;
        if (!isPeer(int(fd), host, quint16(port)))
            continue;
        int unacknowledged = 0;
        if (ioctl(int(fd), SIOCOUTQ, &unacknowledged) == 0)
            queued = queued.value_or(0) + unacknowledged;
    }
    closedir(folder);
    return queued;
#else
    Q_UNUSED(url);
    return std::nullopt;
#endif
}

ReplyTimeoutWatch::ReplyTimeoutWatch(QNetworkReply *reply, int connectTimeoutMs, int receiveTimeoutMs, bool sendsBody)
    : m_url(reply->url()), m_receiveTimeoutMs(receiveTimeoutMs), m_bodyPending(sendsBody)
{
    m_connect.setSingleShot(true);
    m_receive.setSingleShot(true);
    m_queueCheck.setInterval(queueCheckIntervalMs(receiveTimeoutMs));

    // The reply can go before the watch: its manager deletes it on the way
    // out, while the request that waits for it never runs again.
    QObject::connect(&m_connect, &QTimer::timeout, reply,
                     [this, reply] { expire(reply, RequestError::Kind::ConnectionTimeout); });
    QObject::connect(&m_receive, &QTimer::timeout, reply,
                     [this, reply] { expire(reply, RequestError::Kind::ReceiveTimeout); });
    QObject::connect(&m_queueCheck, &QTimer::timeout, reply, [this] { checkQueue(); });

    const auto connected = [this] { m_connect.stop(); };
    const auto receiving = [this] { replyStarted(); };
    // Qt reports the request as sent once its head is written; the body may
    // still be on its way for a long time then.
    const auto requestSent = [this] {
        m_connect.stop();
        if (!m_bodyPending)
            m_receive.start(m_receiveTimeoutMs);
    };
    QObject::connect(reply, &QNetworkReply::encrypted, &m_context, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &m_context, [this](qint64 sent, qint64 total) {
        if (sent > 0) {
            m_connect.stop();
            if (!m_uploadClock.isValid())
                m_uploadClock.start();
            if (m_halfSentAtMs < 0 && total > 0 && sent * 2 >= total)
                m_halfSentAtMs = m_uploadClock.elapsed();
        }
        if (!m_bodyPending || (total > 0 && sent < total))
            return;
        m_bodyPending = false;
        if (!m_replyStarted)
            bodyHandedOver(std::max(sent, total));
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &m_context, requestSent);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::readyRead, &m_context, receiving);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &m_context, receiving);

    m_connect.start(connectTimeoutMs);
}

void ReplyTimeoutWatch::expire(QNetworkReply *reply, RequestError::Kind kind)
{
    if (reply->isFinished())
        return;
    m_queueCheck.stop();
    if (m_stop) {
        m_expired = kind;
        m_stop();
        return;
    }
    abortReply(reply);
    // A reply that failed on its own meanwhile keeps its own reason.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        m_expired = kind;
}

void ReplyTimeoutWatch::bodyHandedOver(qint64 bodyBytes)
{
    const std::optional<qint64> queued = queuedUploadBytes(m_url);
    if (!queued) {
        m_receive.start(m_receiveTimeoutMs + allowanceAtShownRate(bodyBytes));
        return;
    }
    // The silence before the answer counts from when the queue has emptied;
    // while it drains, the body is still crossing the line.
    m_receive.start(m_receiveTimeoutMs);
    m_lastQueued = *queued;
    if (*queued > 0)
        m_queueCheck.start();
}

void ReplyTimeoutWatch::checkQueue()
{
    const qint64 queued = queuedUploadBytes(m_url).value_or(0);
    if (queued < m_lastQueued)
        m_receive.start(m_receiveTimeoutMs);
    m_lastQueued = queued;
    if (queued == 0)
        m_queueCheck.stop();
}

void ReplyTimeoutWatch::replyStarted()
{
    m_replyStarted = true;
    m_queueCheck.stop();
    m_connect.stop();
    m_receive.start(m_receiveTimeoutMs);
}

int ReplyTimeoutWatch::allowanceAtShownRate(qint64 bodyBytes) const
{
    // The second half of the body went out at the line's pace once the
    // system's buffers were full; what the system took beyond that pace is
    // what is still queued.
    if (!m_uploadClock.isValid() || m_halfSentAtMs < 0)
        return 0;
    const qint64 totalMs = m_uploadClock.elapsed();
    const qint64 secondHalfMs = totalMs - m_halfSentAtMs;
    if (secondHalfMs < kShortestMeasuredMs)
        return 0;
    const double bytesPerMs = double(bodyBytes - bodyBytes / 2) / double(secondHalfMs);
    const double queued = std::clamp(double(bodyBytes) - bytesPerMs * double(totalMs), 0.0,
                                     double(std::min(bodyBytes, kMostQueuedUploadBytes)));
    return int(std::min(queued / bytesPerMs, double(24 * 60 * 60 * 1000)));
}

} // namespace kiru
