#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace kiru::httpkit {

struct MultipartPart {
    QString name;
    QString filename; // empty for a text field
    QByteArray contentType;
    QByteArray content;
};

// One request as the server received it. Query values are decoded the way a
// PHP back end decodes them ("+" is a space).
struct HttpRequest {
    QByteArray method;
    QString path;
    QList<QPair<QString, QString>> query;
    QHash<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    QString queryValue(const QString &key) const;
    QStringList queryValues(const QString &key) const;
    bool hasQuery(const QString &key) const;
    // The body as a JSON object (empty when it is none).
    QJsonObject json() const;
    // The parts of a multipart/form-data body, in order.
    QList<MultipartPart> parts() const;
    // The text of the first part with this name (form fields).
    QString field(const QString &name) const;
    // The bearer token of the Authorization header, or empty.
    QString bearerToken() const;
};

// What the server answers. `raw` replaces the whole response (for garbage);
// `drop` closes the connection without answering.
struct HttpReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;
    bool drop = false;
    QByteArray raw;

    static HttpReply json(const QJsonObject &object, int status = 200);
    static HttpReply text(const QByteArray &body, int status = 200, QByteArray contentType = "text/plain");
    static HttpReply dropped(int delayMs = 0);
    static HttpReply rawBytes(const QByteArray &bytes);
};

// A small HTTP/1.1 server bound to 127.0.0.1 for tests and the sample web
// service. One request per connection; handlers are chosen by exact path.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const HttpRequest &)>;

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    bool listen(quint16 port = 0);
    void close();
    quint16 port() const;
    QString baseUrl() const;

    // Registers (or replaces) the handler of a path such as "/api/me.php".
    void on(const QString &path, Handler handler);
    // Handler for paths that start with the prefix (after exact paths).
    void onPrefix(const QString &prefix, Handler handler);
    void remove(const QString &path);
    // Answer for paths nobody handles; 404 with a JSON message by default.
    void setFallback(Handler handler);
    // Every reply waits at least this long (a slow network); 0 answers at once.
    void setReplyDelay(int ms) { m_replyDelayMs = ms; }
    // Reads every request at most this fast, as a slow uplink delivers it: the
    // client's socket buffers fill and its writes stall. 0 reads at once.
    void setReadRate(qint64 bytesPerSecond) { m_readBytesPerSecond = bytesPerSecond; }

    const QList<HttpRequest> &requests() const { return m_requests; }
    QList<HttpRequest> requestsTo(const QString &path) const;
    int requestCount(const QString &path) const { return static_cast<int>(requestsTo(path).size()); }
    void clearRequests()
    {
        m_requests.clear();
        m_answered.clear();
        m_answeredTotal = 0;
    }
    // How many requests to the path have had their answer (or their dropped
    // connection) written, delays included: tests wait on it to know that a
    // slow answer is on its way back to the client.
    int answeredCount(const QString &path) const { return m_answered.value(path); }
    // The same over every path: the requests received less this many are
    // still waiting for their answer.
    qsizetype answeredTotal() const { return m_answeredTotal; }

    // Spins the event loop until `count` requests reached the path or the
    // time is up; returns whether they did.
    bool waitForRequests(const QString &path, int count = 1, int timeoutMs = 5000);

Q_SIGNALS:
    void requestReceived(const kiru::httpkit::HttpRequest &request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    qint64 pacedSliceBytes() const;
    void dispatch(QTcpSocket *socket, HttpRequest request);
    void writeReply(QTcpSocket *socket, const HttpReply &reply);

    QTcpServer m_server;
    QHash<QString, Handler> m_handlers;
    QList<QPair<QString, Handler>> m_prefixHandlers;
    Handler m_fallback;
    int m_replyDelayMs = 0;
    qint64 m_readBytesPerSecond = 0;
    QSet<QTcpSocket *> m_pacing; // read their slice of this tick
    QList<HttpRequest> m_requests;
    QHash<QString, int> m_answered;
    qsizetype m_answeredTotal = 0;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace kiru::httpkit
