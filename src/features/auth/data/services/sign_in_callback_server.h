#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace kiru {

// The loopback HTTP server that receives the browser's hand-back of one
// browser sign-in. It listens on 127.0.0.1 only, on a port the system picks,
// and accepts exactly one token: a GET of the callback path whose `state`
// equals the attempt's (compared in constant time) and that carries an
// `access_token` that may travel in a header. Everything else is refused;
// after the token it refuses all. Another local program cannot hold the
// port: a connection that has not sent its whole request head within 2 s is
// dropped, a head over 16 KB too, and a new connection is never refused:
// when every slot is taken, whatever the others have sent is read first (a
// complete request is answered), then one that has sent part of a head and
// no more (a browser's comes whole), however often it sends a byte, and only
// then the one silent since it connected longest ago.
class SignInCallbackServer : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kCallbackPath = "/auth-callback";
    // The page the browser shows once the token arrived.
    static constexpr const char *kReceivedPage =
        "<!doctype html><title>KiruBooks</title><p>Sign-in received. You can return to KiruBooks and close this "
        "tab.</p>";

    explicit SignInCallbackServer(QByteArray state, QObject *parent = nullptr);
    ~SignInCallbackServer() override;

    bool listen();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // http://127.0.0.1:<port>/auth-callback?state=<state>
    QUrl callbackUrl() const;
    // Stops listening and drops every open connection at once.
    void close();

    // Compares two secrets in time that depends on their length only.
    static bool sameSecret(const QByteArray &a, const QByteArray &b);

Q_SIGNALS:
    // After the page was handed to the browser.
    void tokenReceived(const QString &token);

private:
    struct Reply {
        int status = 403;
        QString token; // set on the one accepted callback
    };

    // A connection whose request head has not fully arrived.
    struct Unfinished {
        QTcpSocket *socket = nullptr;
        QByteArray head;
        quint64 startedAt = 0; // when its first bytes came, as a running count; 0: none yet
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    Reply answer(const QByteArray &requestHead);
    void send(QTcpSocket *socket, const Reply &reply);
    void drop(QTcpSocket *socket);
    Unfinished *unfinished(QTcpSocket *socket);
    void makeRoom();
    QTcpSocket *nextToGo() const;
    bool forget(QTcpSocket *socket);

    QByteArray m_state;
    QTcpServer m_server;
    QList<Unfinished> m_unfinished; // oldest first
    quint64 m_heads = 0;
    bool m_tokenAccepted = false;
};

} // namespace kiru
