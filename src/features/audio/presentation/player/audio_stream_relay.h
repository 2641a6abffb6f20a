#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>
#include <optional>

namespace kiru {

// The only way the media back-end reaches a stream. The back-end follows
// every redirect of every request it makes (a seek is a new ranged GET), to
// any host and scheme, and Qt 6.4 cannot switch that off. So it is given a
// loopback address of this relay instead: one secret path for the current
// stream, whose requests (with their Range) are made here and answered as
// the bytes arrive. Redirects are followed only while they stay on the
// stream's origin; one that leaves it ends the answer with 502 and
// `refused`. No token is sent: the stream address carries its own signature.
// Only a few connections are held at once (the player needs one or two), and
// one that has not sent its request head within 2 s is dropped: other
// programs of this machine cannot use up the app's descriptors through it.
class AudioStreamRelay : public QObject {
    Q_OBJECT
public:
    explicit AudioStreamRelay(QObject *parent = nullptr);
    ~AudioStreamRelay() override;

    // The loopback address that relays `source` from now on, on a new
    // secret path; the previous stream's path answers 404 from here on. None
    // when no loopback port could be opened. Transfers under way end when
    // the back-end closes them (it does when its source changes) or with
    // the relay.
    std::optional<QUrl> open(const QUrl &source);

    // The stream the current path relays, and whether `path` is it.
    const QUrl &source() const { return m_source; }
    bool isStreamPath(const QByteArray &path) const;
    QNetworkAccessManager &network() { return m_network; }

Q_SIGNALS:
    // A redirect of the stream led off its origin.
    void refused();

private:
    void onNewConnection();
    // Whether a new connection may be kept, after dropping one that has not
    // sent its head when every slot is taken.
    bool makeRoom();

    QTcpServer m_server;
    QNetworkAccessManager m_network;
    QByteArray m_path;
    QUrl m_source;
    // The transfers under way (AudioStreamExchange, private to the source).
    QList<QPointer<QObject>> m_exchanges;
};

// Scheme, host and port (the scheme's default when none is written).
bool sameStreamOrigin(const QUrl &a, const QUrl &b);

} // namespace kiru
