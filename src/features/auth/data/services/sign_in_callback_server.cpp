#include "features/auth/data/services/sign_in_callback_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <utility>

#include "core/network/api_client.h"

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace kiru {

namespace {

// A browser's request head is far smaller; anything bigger is not one.
constexpr qsizetype kMaxHeadBytes = qsizetype{16} * 1024;
// A browser sends its request head at once; a connection that has not within
// this time is dropped, so a stray client cannot hold the port. Sending a byte
// now and then does not buy more: the time counts from the connecting.
constexpr int kRequestHeadTimeoutMs = 2'000;
// Connections whose request head has not fully arrived. A browser sends its
// head right after connecting, so it is read long before this many newer
// connections could push it out.
constexpr int kMaxConnections = 64;
// How many waiting connections Qt accepts before the event loop turns again
// (and reads what the accepted ones sent).
constexpr int kAcceptBatch = 16;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    default:
        return "Forbidden";
    }
}

// Whether the peer has sent bytes this side has not read yet: under a flood,
// or while the app is busy, the event loop may accept many new connections
// before it reads the browser's request, which is already waiting in the
// system's buffer.
bool hasUnreadBytes(QTcpSocket *socket)
{
    if (socket->bytesAvailable() > 0)
        return true;
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor < 0)
        return false;
    char byte = 0;
    // Qt's sockets do not block, so the peek returns at once.
#ifdef Q_OS_WIN
    return ::recv(static_cast<SOCKET>(descriptor), &byte, 1, MSG_PEEK) > 0;
#else
    return ::recv(static_cast<int>(descriptor), &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
#endif
}

} // namespace

SignInCallbackServer::SignInCallbackServer(QByteArray state, QObject *parent)
    : QObject(parent), m_state(std::move(state))
{
    m_server.setMaxPendingConnections(kAcceptBatch);
    connect(&m_server, &QTcpServer::newConnection, this, &SignInCallbackServer::onNewConnection);
}

SignInCallbackServer::~SignInCallbackServer()
{
    close();
}

bool SignInCallbackServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl SignInCallbackServer::callbackUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    url.setPath(QString::fromLatin1(kCallbackPath));
    url.setQuery(QStringLiteral("state=") + QString::fromLatin1(m_state));
    return url;
}

void SignInCallbackServer::close()
{
    m_server.close();
    m_unfinished.clear();
    // Every connection, also one still sending its answer: nothing may reach
    // this object once it is closed.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
}

bool SignInCallbackServer::sameSecret(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

void SignInCallbackServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The newcomer is always let in: refusing it could refuse the
        // browser. Room is made at the expense of the connection silent
        // longest.
        if (m_unfinished.size() >= kMaxConnections)
            makeRoom();
        m_unfinished.append(Unfinished{socket, {}});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (forget(socket))
                socket->deleteLater();
        });
        QTimer::singleShot(kRequestHeadTimeoutMs, socket, [this, socket] {
            if (unfinished(socket))
                drop(socket);
        });
    }
}

void SignInCallbackServer::makeRoom()
{
    // What has already arrived is read first: a complete request (the
    // browser's, waiting behind a flood) is answered and frees its slot, and
    // the rest are ranked by what they have really sent.
    QList<QTcpSocket *> waiting;
    for (const Unfinished &connection : std::as_const(m_unfinished)) {
        if (hasUnreadBytes(connection.socket))
            waiting.append(connection.socket);
    }
    for (QTcpSocket *socket : std::as_const(waiting)) {
        // Either may answer the connection or drop it.
        if (!unfinished(socket))
            continue;
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
        else
            socket->waitForReadyRead(0); // takes what the system holds, without waiting, into onReadyRead
    }
    if (m_unfinished.size() >= kMaxConnections)
        drop(nextToGo());
}

QTcpSocket *SignInCallbackServer::nextToGo() const
{
    // A browser's head arrives whole, and what has arrived was read above:
    // a connection left with part of a head is spending its time on a
    // trickle, and goes first, the one that began longest ago. Bytes sent
    // now and then must not keep a slot, or other programs' trickle would
    // push out a browser that has just connected and not sent yet. Only then
    // the silent ones, oldest first.
    const Unfinished *next = nullptr;
    for (const Unfinished &connection : m_unfinished) {
        if (connection.startedAt != 0 && (!next || connection.startedAt < next->startedAt))
            next = &connection;
    }
    return (next ? next : &m_unfinished.constFirst())->socket;
}

SignInCallbackServer::Unfinished *SignInCallbackServer::unfinished(QTcpSocket *socket)
{
    for (Unfinished &connection : m_unfinished) {
        if (connection.socket == socket)
            return &connection;
    }
    return nullptr;
}

bool SignInCallbackServer::forget(QTcpSocket *socket)
{
    return m_unfinished.removeIf([socket](const Unfinished &connection) { return connection.socket == socket; }) > 0;
}

void SignInCallbackServer::drop(QTcpSocket *socket)
{
    forget(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void SignInCallbackServer::onReadyRead(QTcpSocket *socket)
{
    Unfinished *connection = unfinished(socket);
    if (!connection)
        return;
    if (connection->startedAt == 0)
        connection->startedAt = ++m_heads;
    QByteArray &buffer = connection->head;
    buffer.append(socket->readAll());
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > kMaxHeadBytes)
            drop(socket);
        return;
    }
    const QByteArray head = buffer.left(headEnd);
    // One request per connection: the socket leaves the table here, so later
    // bytes on it are ignored.
    forget(socket);
    socket->disconnect(this);
    send(socket, answer(head));
}

SignInCallbackServer::Reply SignInCallbackServer::answer(const QByteArray &requestHead)
{
    const QList<QByteArray> requestLine = requestHead.left(requestHead.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || requestLine[0] != "GET" || m_tokenAccepted)
        return {403, {}};
    const QByteArray &target = requestLine[1];
    const qsizetype queryStart = target.indexOf('?');
    if (queryStart < 0 || target.left(queryStart) != kCallbackPath)
        return {403, {}};

    const QUrlQuery query(QString::fromUtf8(target.mid(queryStart + 1)));
    const QByteArray state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toUtf8();
    if (!sameSecret(state, m_state))
        return {403, {}};
    // The token goes into request headers later: anything that is not visible
    // ASCII without blanks is refused like a missing one.
    const QString token = query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
    if (!ApiClient::isAcceptableToken(token))
        return {400, {}};
    m_tokenAccepted = true;
    return {200, token};
}

void SignInCallbackServer::send(QTcpSocket *socket, const Reply &reply)
{
    const QByteArray body = reply.status == 200 ? QByteArray(kReceivedPage) : QByteArray();
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (reply.status == 200) {
        // The token sits in this page's address: keep it out of caches and
        // away from any other site.
        response += "Cache-Control: no-store\r\n"
                    "Referrer-Policy: no-referrer\r\n"
                    "Content-Type: text/html; charset=utf-8\r\n";
    }
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;

    if (!reply.token.isEmpty()) {
        // The token counts once the browser has its page.
        const QString token = reply.token;
        connect(
            socket, &QTcpSocket::disconnected, this, [this, token] { Q_EMIT tokenReceived(token); },
            Qt::SingleShotConnection);
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write(response);
    socket->disconnectFromHost();
}

} // namespace kiru

#include "moc_sign_in_callback_server.cpp"
