#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace kiru {

class KiruBooksApp;

namespace httpkit {
class LoopbackHttpServer;
}

namespace snap {

// Waits until the window shows the location's page with what it asked for:
// the update check has ended (the checking page no longer covers the page),
// the page is shown (or the update card, when an update is required), every
// request the service received has been answered, and the service has then
// been quiet for a while. Gives up after `limitMs`, saying what it still
// waited for.
class PageReadyWait : public QObject {
public:
    struct Limits {
        int quietMs = 400;
        // Pages play their entrance animations for up to about a second: a
        // picture taken earlier shows them half-way.
        int minimumMs = 1300;
        int limitMs = 30000;
    };
    using Ready = std::function<void()>;
    using Failed = std::function<void(const QString &reason)>;

    PageReadyWait(const KiruBooksApp &root, const httpkit::LoopbackHttpServer &server, Limits limits, Ready ready,
                  Failed failed, QObject *parent = nullptr);

    // What the window still waits for, or empty when it shows the page.
    static QString whatIsMissing(const KiruBooksApp &root, const httpkit::LoopbackHttpServer &server);

private:
    void poll();

    const KiruBooksApp &m_root;
    const httpkit::LoopbackHttpServer &m_server;
    Limits m_limits;
    Ready m_ready;
    Failed m_failed;
    QTimer m_poll;
    QElapsedTimer m_clock;
    QElapsedTimer m_settled; // since the window last showed the page and the service was quiet
    qsizetype m_requestsSeen = -1;
    bool m_finished = false;
};

} // namespace snap
} // namespace kiru
