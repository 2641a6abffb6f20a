/*
 * Polls the window and the web service until they stay settled long enough, then reports the
 * outcome through one of two callbacks, at most once. A stateless check names the first condition
 * still unmet; the poll adds the timing, restarting a quiet period whenever something is missing
 * or new requests have arrived. The app and server are held by reference, so both must outlive the
 * wait.
 */
#include "page_ready_wait.h"

#include <QWidget>

#include "app/kiru_books_app.h"
#include "content_watch.h"
#include "core/navigation/app_router.h"
#include "core/updates/app_update_gate.h"
#include "loopback_http_server.h"

namespace kiru::snap {

PageReadyWait::PageReadyWait(const KiruBooksApp &root, const httpkit::LoopbackHttpServer &server, Limits limits,
                             Ready ready, Failed failed, QObject *parent)
    : QObject(parent), m_root(root), m_server(server), m_limits(limits), m_ready(std::move(ready)),
      m_failed(std::move(failed))
{
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, &PageReadyWait::poll);
    m_poll.start();
    m_clock.start();
}

QString PageReadyWait::whatIsMissing(const KiruBooksApp &root, const httpkit::LoopbackHttpServer &server)
{
    const AppRouter &router = root.router();
    const AppUpdateGate *gate = AppUpdateGate::of(router.view());
    if (gate && gate->isChecking())
        return QStringLiteral("the update check has not ended (\"%1\" covers the page)")
            .arg(QString::fromUtf8(AppUpdateGate::kCheckingText));
    // A required update is what the window shows instead of the page.
    const bool updateShown = gate && gate->pending();
    const QWidget *page = router.currentPage();
    // Without a pending update, a null page returns here, so the page checks below never receive
    // one.
    if (!updateShown && (!page || !page->isVisible()))
        return QStringLiteral("the page of %1 is not shown").arg(router.location());
    if (const qsizetype open = server.requests().size() - server.answeredTotal(); open > 0)
        return QStringLiteral("%1 request(s) to the web service are not answered yet").arg(open);
    // An answer may still be on its way into the page (read, decoded, shown).
    if (!updateShown && pageShowsLoading(page))
        return QStringLiteral("the page of %1 still shows its loading view").arg(router.location());
    if (!updateShown && picturesLoadingInView(page))
        return QStringLiteral("pictures in view on %1 are still loading").arg(router.location());
    return {};
}

void PageReadyWait::poll()
{
    if (m_finished)
        return;
    const QString missing = whatIsMissing(m_root, m_server);
    const qsizetype requests = m_server.requests().size();
    // A request that came and was answered between two polls shows only in the count. The initial
    // -1 matches no count, so the first poll starts m_settled before elapsed() reads it.
    if (!missing.isEmpty() || requests != m_requestsSeen) {
        m_requestsSeen = requests;
        m_settled.start();
    }
    // With the defaults, a last restart at 200 ms still waits until 1300; one at 1200 waits until
    // about 1600.
    if (missing.isEmpty() && m_settled.elapsed() >= m_limits.quietMs && m_clock.elapsed() >= m_limits.minimumMs) {
        m_finished = true;
        m_poll.stop();
        m_ready();
        return;
    }
    if (m_clock.elapsed() >= m_limits.limitMs) {
        m_finished = true;
        m_poll.stop();
        // Nothing may be missing at the limit, as when requests every 300 ms keep restarting a 400
        // ms quiet period.
        m_failed(missing.isEmpty() ? QStringLiteral("the web service was never quiet") : missing);
    }
}

} // namespace kiru::snap
