/*
 * Answers HTTP requests on the loopback address from handlers registered by path or path prefix.
 * Bytes from a socket gather in m_buffers until onReadyRead finds a whole request; dispatch then
 * records it, picks a handler and has writeReply send the answer, at once or after a delay. A
 * connection carries one request: its buffer is dropped once the request is parsed, and the reply
 * ends the connection. All of this runs on the Qt event loop, so a test that blocks its thread
 * without turning the loop gets no answers.
 */
#include "loopback_http_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace kiru::httpkit {

namespace {

constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
// Compared with the announced Content-Length, so an oversized body is refused before it has
// arrived.
constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;
// A paced read takes one slice a tick.
constexpr int kPaceTickMs = 20;

// Plus signs become spaces before percent decoding; the other way round an encoded plus would be
// lost too. "a%2Bb+c" gives "a+b c".
QString decodeFormComponent(QByteArray bytes)
{
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 422:
        return "Unprocessable Entity";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Value of a parameter such as name="x" inside a header value.
QByteArray headerParameter(const QByteArray &header, const QByteArray &parameter)
{
    const QList<QByteArray> pieces = header.split(';');
    for (QByteArray piece : pieces) {
        piece = piece.trimmed();
        // The name has to open the piece, so a search for "name" does not stop at "filename=".
        if (!piece.startsWith(parameter + '='))
            continue;
        QByteArray value = piece.mid(parameter.size() + 1).trimmed();
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// Removes chunked transfer coding; returns false while the body is incomplete.
bool dechunk(const QByteArray &data, QByteArray &body)
{
    // Decoding starts from the first byte at each call. For "4\r\nWiki\r\n0\r\n\r\n" the size line
    // ends at 1, the data starts at 3 and the next size line at 9; the zero there ends the body.
    qsizetype pos = 0;
    body.clear();
    while (true) {
        const qsizetype lineEnd = data.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return false;
        bool ok = false;
        // Sizes are hexadecimal, and anything after a semicolon is a chunk extension, which is
        // ignored.
        const qsizetype size = data.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return false;
        pos = lineEnd + 2;
        if (size == 0)
            return data.indexOf("\r\n", pos) >= 0;
        // The 2 is the line break after the chunk's data; the chunk is taken only when that has
        // arrived as well.
        if (data.size() < pos + size + 2)
            return false;
        body.append(data.mid(pos, size));
        pos += size + 2;
    }
}

} // namespace

// The first match wins. A missing key and an empty value both read as empty; hasQuery tells them
// apart.
QString HttpRequest::queryValue(const QString &key) const
{
    for (const auto &[k, v] : query) {
        if (k == key)
            return v;
    }
    return {};
}

QStringList HttpRequest::queryValues(const QString &key) const
{
    QStringList values;
    for (const auto &[k, v] : query) {
        if (k == key)
            values.append(v);
    }
    return values;
}

bool HttpRequest::hasQuery(const QString &key) const
{
    for (const auto &[k, v] : query) {
        if (k == key)
            return true;
    }
    return false;
}

// A body that is not a JSON object gives an empty object, not an error.
QJsonObject HttpRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

// A part is kept only when the delimiter after it is found, so a cut-off last part is left out.
// The body is parsed anew at each call, also through field().
QList<MultipartPart> HttpRequest::parts() const
{
    QList<MultipartPart> result;
    const QByteArray boundary = headerParameter(header("content-type"), "boundary");
    if (boundary.isEmpty())
        return result;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after the delimiter mark the end of the whole body.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for along
        // with it and stays out of the content.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd);
        if (next < 0)
            break;
        MultipartPart part;
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype colon = trimmed.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                part.filename = QString::fromUtf8(headerParameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        // Skips the four bytes of the blank line: with headersEnd at 50 and next at 59, the
        // content is the 5 bytes from 54.
        part.content = body.mid(headersEnd + 4, next - headersEnd - 4);
        result.append(part);
        // Lands on the delimiter itself, which the top of the loop then steps over.
        pos = next + 2;
    }
    return result;
}

QString HttpRequest::field(const QString &name) const
{
    for (const MultipartPart &part : parts()) {
        if (part.name == name)
            return QString::fromUtf8(part.content);
    }
    return {};
}

QString HttpRequest::bearerToken() const
{
    const QByteArray value = header("authorization");
    if (!value.startsWith("Bearer "))
        return {};
    return QString::fromUtf8(value.mid(7));
}

HttpReply HttpReply::json(const QJsonObject &object, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

HttpReply HttpReply::text(const QByteArray &body, int status, QByteArray contentType)
{
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = std::move(contentType);
    return reply;
}

HttpReply HttpReply::dropped(int delayMs)
{
    HttpReply reply;
    reply.drop = true;
    reply.delayMs = delayMs;
    return reply;
}

// The bytes must not be empty: writeReply takes an empty raw field for an ordinary reply.
HttpReply HttpReply::rawBytes(const QByteArray &bytes)
{
    HttpReply reply;
    reply.raw = bytes;
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent)
{
    // dispatch calls the fallback without testing it, so there is one from the start.
    m_fallback = [](const HttpRequest &) {
        return HttpReply::json(
            {{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Not found")}}, 404);
    };
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The sockets are children of m_server, which outlives the members their
    // handlers use: cut them loose before anything is destroyed.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

// Port 0 lets the system choose a free port, which port() and baseUrl() then report.
bool LoopbackHttpServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void LoopbackHttpServer::close()
{
    m_server.close();
}

quint16 LoopbackHttpServer::port() const
{
    return m_server.serverPort();
}

QString LoopbackHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void LoopbackHttpServer::on(const QString &path, Handler handler)
{
    m_handlers.insert(path, std::move(handler));
}

// Prefixes are tried in the order they were added and the first match wins, so add "/api/books"
// before "/api".
void LoopbackHttpServer::onPrefix(const QString &prefix, Handler handler)
{
    m_prefixHandlers.append({prefix, std::move(handler)});
}

void LoopbackHttpServer::remove(const QString &path)
{
    m_handlers.remove(path);
}

void LoopbackHttpServer::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

QList<HttpRequest> LoopbackHttpServer::requestsTo(const QString &path) const
{
    QList<HttpRequest> matching;
    for (const HttpRequest &request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

// Turns the event loop while waiting, because the requests are read on it; a plain sleep would
// keep them from arriving.
bool LoopbackHttpServer::waitForRequests(const QString &path, int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (requestCount(path) < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return requestCount(path) >= count;
}

void LoopbackHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The entry also marks the connection as still owing a request; onReadyRead ignores a
        // socket without one.
        m_buffers.insert(socket, {});
        // Qt would otherwise take all the kernel has, however slowly this
        // side reads.
        if (m_readBytesPerSecond > 0)
            socket->setReadBufferSize(pacedSliceBytes());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Both containers are keyed by the socket's address, which a later socket may reuse,
            // so the entries go along with the socket.
            m_buffers.remove(socket);
            m_pacing.remove(socket);
            socket->deleteLater();
        });
    }
}

// At 100000 bytes a second a slice is 100000 * 20 / 1000 = 2000 bytes. Very low rates would round
// to 0, which setReadBufferSize takes as no limit, hence the minimum of 1.
qint64 LoopbackHttpServer::pacedSliceBytes() const
{
    return std::max<qint64>(1, m_readBytesPerSecond * kPaceTickMs / 1000);
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    QByteArray &buffer = it.value();
    if (m_readBytesPerSecond <= 0) {
        buffer.append(socket->readAll());
    } else {
        // A slice was read within this tick; the timer below comes back for the rest.
        if (m_pacing.contains(socket))
            return;
        buffer.append(socket->read(pacedSliceBytes()));
        m_pacing.insert(socket);
        // readyRead tells only of newly arrived data, so the timer itself has to go on with bytes
        // already waiting. With the socket as its context, it does not fire once the socket is
        // gone.
        QTimer::singleShot(kPaceTickMs, socket, [this, socket] {
            m_pacing.remove(socket);
            if (socket->bytesAvailable() > 0)
                onReadyRead(socket);
        });
    }

    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxHeaderBytes)
            socket->abort();
        return;
    }

    HttpRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() < 2) {
        socket->abort();
        return;
    }
    request.method = requestLine.at(0);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }

    const QByteArray rawBody = buffer.mid(headerEnd + 4);
    if (request.header("transfer-encoding").toLower().contains("chunked")) {
        if (!dechunk(rawBody, request.body))
            return;
    } else {
        // A missing length reads as 0, so such a request is complete as soon as its headers are.
        const qsizetype length = request.header("content-length").toLongLong();
        if (length > kMaxBodyBytes) {
            socket->abort();
            return;
        }
        // The buffer stays as it is, and the next bytes start the parsing again from the
        // beginning.
        if (rawBody.size() < length)
            return;
        request.body = rawBody.left(length);
    }
    // The reference named buffer is invalid from here on; the lines and the body used below are
    // copies.
    m_buffers.remove(socket);

    const QByteArray target = requestLine.at(1);
    // The target is split before it is decoded, so an encoded question mark stays in the path:
    // "/a%3Fb?x=1" gives the path "/a?b" and x = "1".
    const qsizetype question = target.indexOf('?');
    request.path =
        QString::fromUtf8(QByteArray::fromPercentEncoding(target.left(question < 0 ? target.size() : question)));
    if (question >= 0) {
        for (const QByteArray &pair : target.mid(question + 1).split('&')) {
            if (pair.isEmpty())
                continue;
            // Only the first equals sign separates key and value, and decoding comes after the
            // split, so "q=a%26b=c" gives q the value "a&b=c".
            const qsizetype eq = pair.indexOf('=');
            request.query.append({decodeFormComponent(eq < 0 ? pair : pair.left(eq)),
                                  eq < 0 ? QString() : decodeFormComponent(pair.mid(eq + 1))});
        }
    }
    dispatch(socket, std::move(request));
}

void LoopbackHttpServer::dispatch(QTcpSocket *socket, HttpRequest request)
{
    // Recorded before the handler runs and before a delay starts, so a request can be counted
    // while its answer is still to come.
    m_requests.append(request);
    Q_EMIT requestReceived(request);

    // A handler for the exact path goes before any prefix, and the fallback comes last.
    Handler handler = m_handlers.value(request.path);
    if (!handler) {
        for (const auto &[prefix, prefixHandler] : m_prefixHandlers) {
            if (request.path.startsWith(prefix)) {
                handler = prefixHandler;
                break;
            }
        }
    }
    // The handler runs on arrival even when the reply is delayed, so the reply shows the state at
    // that moment.
    const HttpReply reply = handler ? handler(request) : m_fallback(request);
    // The client may hang up during the delay, which deletes the socket; the pointer is then null
    // and nothing is written, but the request still counts as answered.
    QPointer<QTcpSocket> guarded(socket);
    const QString path = request.path;
    const auto answer = [this, guarded, reply, path] {
        if (guarded)
            writeReply(guarded, reply);
        m_answered[path] += 1;
        ++m_answeredTotal;
    };
    // The longer delay applies, not the sum: 300 ms for the reply and 2500 ms for the server give
    // 2500 ms.
    const int delayMs = std::max(reply.delayMs, m_replyDelayMs);
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, answer);
    else
        answer();
}

void LoopbackHttpServer::writeReply(QTcpSocket *socket, const HttpReply &reply)
{
    if (reply.drop) {
        socket->abort();
        return;
    }
    if (!reply.raw.isEmpty()) {
        socket->write(reply.raw);
    } else {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        head += "Content-Type: " + reply.contentType + "\r\n";
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        head += "Connection: close\r\n";
        for (const auto &[name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        head += "\r\n";
        socket->write(head);
        socket->write(reply.body);
    }
    // Closes only after the written bytes have been sent, whereas abort() would throw them away.
    socket->disconnectFromHost();
}

} // namespace kiru::httpkit

#include "moc_loopback_http_server.cpp"
