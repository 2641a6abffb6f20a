#include "features/audio/presentation/player/audio_stream_relay.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <utility>

#include "core/network/reply_ptr.h"

namespace kiru {

namespace {

constexpr qsizetype kRelayRequestHeadMaxBytes = qsizetype(16) * 1024;
// What may wait on either side of the relay: the back-end reads at the pace
// it plays, and the stream's server is read no faster.
constexpr qint64 kRelayBufferBytes = qint64(256) * 1024;
constexpr int kRelayMaxRedirects = 5;
// The player holds one connection, two while a seek replaces the one before.
// Any more come from other programs of this machine, and every one held is a
// descriptor of the app's: past its limit the app cannot even make a pipe.
constexpr int kRelayMaxConnections = 4;
// The player sends its request the moment it connects; a connection that has
// not sent a whole head in this time is not the player's.
constexpr int kRelayHeadTimeoutMs = 2'000;
// Connections Qt takes from the system before this side looks at them; the
// rest wait in the system's queue, where they cost the app nothing.
constexpr int kRelayAcceptBatch = 4;

// The headers of a stream's answer that the back-end needs to play and
// seek; everything else stays here.
constexpr std::array<const char *, 5> kRelayedHeaders = {"Content-Type", "Content-Length", "Content-Range",
                                                         "Accept-Ranges", "Content-Encoding"};

int defaultPort(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

QByteArray relayStatusLine(int status, const QByteArray &reason)
{
    QByteArray phrase = reason;
    phrase.replace('\r', ' ').replace('\n', ' ');
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + phrase + "\r\n";
}

QByteArray emptyRelayAnswer(int status, const QByteArray &reason)
{
    return relayStatusLine(status, reason) + "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

} // namespace

// One request of the back-end: read its head, check its path, make it to the
// stream's server and hand the answer back as it arrives. It deletes itself
// when either side is done, or when its head does not come in time.
class AudioStreamExchange : public QObject {
public:
    AudioStreamExchange(AudioStreamRelay *relay, QTcpSocket *socket) : QObject(relay), m_relay(relay), m_socket(socket)
    {
        socket->setParent(this);
        socket->setReadBufferSize(kRelayRequestHeadMaxBytes);
        connect(socket, &QTcpSocket::readyRead, this, [this] { readHead(); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { pump(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { finish(); });
        QTimer::singleShot(kRelayHeadTimeoutMs, this, [this] {
            if (waitsForHead())
                cutShort();
        });
        readHead();
    }

    // Whether it still holds a connection, and whether that has yet to send
    // a whole request head.
    bool isOpen() const { return !m_finished; }
    bool waitsForHead() const { return !m_finished && !m_headRead; }

    // Takes what the peer has sent and the system holds but Qt has not read
    // yet (the event loop may not have turned since), without waiting.
    void readWaiting()
    {
        if (!waitsForHead())
            return;
        if (m_socket->bytesAvailable() > 0)
            readHead();
        else
            m_socket->waitForReadyRead(0); // into readHead when anything came
    }

    void drop() { cutShort(); }

    ~AudioStreamExchange() override
    {
        m_socket->disconnect(this);
        // Its deletion ends the request; an abort would fail a second time
        // a reply whose failure is already on its way.
        if (m_reply)
            m_reply->disconnect(this);
    }

private:
    void readHead()
    {
        // Only the first head counts; what follows is read and dropped, so
        // the end of the connection is still noticed.
        if (m_headRead) {
            m_socket->skip(m_socket->bytesAvailable());
            return;
        }
        m_head.append(m_socket->readAll());
        const qsizetype end = m_head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_head.size() >= kRelayRequestHeadMaxBytes)
                cutShort();
            return;
        }
        m_headRead = true;
        const QList<QByteArray> lines = m_head.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        const QByteArray method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        const qsizetype query = target.indexOf('?');
        if (!m_relay->isStreamPath(query < 0 ? target : target.left(query))) {
            answerEmpty(404, "Not Found");
            return;
        }
        if (method != "GET" && method != "HEAD") {
            answerEmpty(405, "Method Not Allowed");
            return;
        }
        m_headOnly = method == "HEAD";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            if (line.toLower().startsWith("range:"))
                m_range = line.mid(6).trimmed();
        }
        m_origin = m_relay->source();
        request(m_origin);
    }

    void request(const QUrl &url)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // The bytes pass through as the server sent them: Content-Length and
        // Content-Range count those.
        request.setRawHeader("Accept-Encoding", "identity");
        if (!m_range.isEmpty())
            request.setRawHeader("Range", m_range);
        QNetworkAccessManager &network = m_relay->network();
        m_reply.reset(m_headOnly ? network.head(request) : network.get(request));
        m_reply->setReadBufferSize(kRelayBufferBytes);
        connect(m_reply.get(), &QNetworkReply::metaDataChanged, this, [this] { answerHead(); });
        connect(m_reply.get(), &QNetworkReply::readyRead, this, [this] { pump(); });
        connect(m_reply.get(), &QNetworkReply::finished, this, [this, reply = m_reply.get()] {
            answerHead();
            // A redirect followed meanwhile has a reply of its own.
            if (m_reply.get() != reply)
                return;
            m_upstreamDone = true;
            pump();
        });
    }

    void answerHead()
    {
        if (m_answered || !m_reply)
            return;
        const QVariant statusValue = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusValue.isValid()) {
            // No answer at all: the server could not be reached.
            if (m_reply->isFinished())
                answerEmpty(502, "Bad Gateway");
            return;
        }
        const int status = statusValue.toInt();
        const QUrl location = QUrl::fromEncoded(m_reply->rawHeader("Location"));
        if (status >= 300 && status < 400 && m_reply->hasRawHeader("Location")) {
            follow(m_reply->url().resolved(location));
            return;
        }
        QByteArray head =
            relayStatusLine(status, m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        for (const char *name : kRelayedHeaders) {
            if (m_reply->hasRawHeader(name))
                head += QByteArray(name) + ": " + m_reply->rawHeader(name) + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        m_answered = true;
        m_socket->write(head);
    }

    void follow(const QUrl &next)
    {
        m_reply->disconnect(this);
        m_reply.reset();
        if (++m_redirects > kRelayMaxRedirects || !next.isValid() || !sameStreamOrigin(next, m_origin)) {
            QPointer<AudioStreamExchange> alive(this);
            Q_EMIT m_relay->refused();
            if (alive)
                answerEmpty(502, "Bad Gateway");
            return;
        }
        request(next);
    }

    // Moves what the server sent on while the back-end keeps up; the rest
    // waits in the reply, whose buffer stops the server when full.
    void pump()
    {
        if (!m_answered || !m_reply)
            return;
        while (m_reply->bytesAvailable() > 0 && m_socket->bytesToWrite() < kRelayBufferBytes)
            m_socket->write(m_reply->read(kRelayBufferBytes - m_socket->bytesToWrite()));
        if (!m_upstreamDone || m_reply->bytesAvailable() > 0)
            return;
        // A body cut short reaches the back-end cut short too, so it does not
        // take it for the whole stream.
        // (Statuses of 400 and above are errors to Qt too, but they were
        // answered whole.)
        const QNetworkReply::NetworkError error = m_reply->error();
        if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
            cutShort();
        else
            m_socket->disconnectFromHost();
    }

    void answerEmpty(int status, const QByteArray &reason)
    {
        m_answered = true;
        m_reply.reset();
        m_socket->write(emptyRelayAnswer(status, reason));
        m_socket->disconnectFromHost();
    }

    void cutShort()
    {
        m_socket->abort();
        finish();
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        deleteLater();
    }

    AudioStreamRelay *m_relay;
    QTcpSocket *m_socket;
    ReplyPtr m_reply;
    QByteArray m_head;
    QByteArray m_range;
    QUrl m_origin;
    int m_redirects = 0;
    bool m_headRead = false;
    bool m_headOnly = false;
    bool m_answered = false;
    bool m_upstreamDone = false;
    bool m_finished = false;
};

bool sameStreamOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

AudioStreamRelay::AudioStreamRelay(QObject *parent) : QObject(parent)
{
    m_server.setMaxPendingConnections(kRelayAcceptBatch);
    connect(&m_server, &QTcpServer::newConnection, this, &AudioStreamRelay::onNewConnection);
}

AudioStreamRelay::~AudioStreamRelay()
{
    // Before the network manager, which deletes the replies they hold.
    for (const QPointer<QObject> &exchange : std::as_const(m_exchanges))
        delete exchange.data();
    m_server.close();
}

std::optional<QUrl> AudioStreamRelay::open(const QUrl &source)
{
    if (!m_server.isListening() && !m_server.listen(QHostAddress::LocalHost, 0))
        return std::nullopt;
    std::array<quint32, 4> secret{};
    QRandomGenerator::system()->fillRange(secret.data(), secret.size());
    m_path = '/' + QByteArray(reinterpret_cast<const char *>(secret.data()), sizeof secret).toHex();
    m_source = source;
    QUrl relayed;
    relayed.setScheme(QStringLiteral("http"));
    relayed.setHost(QStringLiteral("127.0.0.1"));
    relayed.setPort(m_server.serverPort());
    relayed.setPath(QString::fromLatin1(m_path));
    return relayed;
}

bool AudioStreamRelay::isStreamPath(const QByteArray &path) const
{
    return !m_path.isEmpty() && path == m_path;
}

void AudioStreamRelay::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Bound to 127.0.0.1, but only this machine's programs are served in
        // any case.
        if (!socket->peerAddress().isLoopback() || !makeRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_exchanges.append(new AudioStreamExchange(this, socket));
    }
}

bool AudioStreamRelay::makeRoom()
{
    const auto open = [this] {
        QList<AudioStreamExchange *> exchanges;
        for (const QPointer<QObject> &exchange : std::as_const(m_exchanges)) {
            auto *relayed = static_cast<AudioStreamExchange *>(exchange.data());
            if (relayed && relayed->isOpen())
                exchanges.append(relayed);
        }
        return exchanges;
    };
    m_exchanges.removeAll(nullptr);
    QList<AudioStreamExchange *> exchanges = open();
    if (exchanges.size() < kRelayMaxConnections)
        return true;
    // A request already sent (the player's, behind other programs'
    // connections) is read first and keeps its slot.
    for (AudioStreamExchange *exchange : std::as_const(exchanges))
        exchange->readWaiting();
    exchanges = open();
    if (exchanges.size() < kRelayMaxConnections)
        return true;
    // Then the connection that has waited longest for its head gives way;
    // when every slot serves the player, the newcomer is the one refused.
    for (AudioStreamExchange *exchange : std::as_const(exchanges)) {
        if (exchange->waitsForHead()) {
            exchange->drop();
            return true;
        }
    }
    return false;
}

} // namespace kiru

#include "moc_audio_stream_relay.cpp"
