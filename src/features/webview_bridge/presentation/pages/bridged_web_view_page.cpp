/*
 * Runs the short stay of the transition page. Each show queues openExternal until one run has
 * started; that run awaits the browser bridge and then either sends a signed-out user to sign-in
 * or leaves through the router. m_opened keeps the browser from being opened twice, and every step
 * after the await first checks that the page still exists.
 */
#include "features/webview_bridge/presentation/pages/bridged_web_view_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_paths.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/page_stack.h"
#include "core/navigation/system_browser_bridge.h"
#include "core/theme/spacing.h"
#include "core/utils/logging.h"
#include "features/webview_bridge/presentation/states/webview_bridge_bloc.h"

namespace kiru {

BridgedWebViewPage::BridgedWebViewPage(QString path, bool allowGuest, std::optional<QString> title, QWidget *parent)
    : QWidget(parent), m_path(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path),
      m_allowGuest(allowGuest)
{
    setObjectName(QStringLiteral("bridgedWebViewPage"));
    // Built again, it would open the browser again.
    setProperty(kKeepAcrossSessionsProperty, true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *topBar = new QLabel(title.value_or(QStringLiteral("KiruBooks")), this);
    topBar->setObjectName(QStringLiteral("bridgedWebViewTitle"));
    // Keeps a title that happens to contain markup from being rendered as rich text.
    topBar->setTextFormat(Qt::PlainText);
    topBar->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
    QFont titleFont = topBar->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    topBar->setFont(titleFont);
    column->addWidget(topBar);
    auto *progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("bridgedWebViewProgress"));
    // An equal minimum and maximum make the bar a busy indicator, as there is no progress to
    // measure.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(200);
    progress->setAccessibleName(QStringLiteral("Opening in your browser"));
    column->addStretch(1);
    column->addWidget(progress, 0, Qt::AlignCenter);
    column->addStretch(1);
}

BridgedWebViewPage::~BridgedWebViewPage()
{
    // The bloc is fetched on first show, so a page that was never shown has none to close.
    if (m_bloc)
        m_bloc->close();
}

void BridgedWebViewPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_bloc)
        m_bloc = appServices().get<WebViewBridgeBloc>();
    // Waits for the event loop, so the show event finishes before the browser opens or the router
    // moves.
    if (!m_opened)
        QTimer::singleShot(0, this, [this] { openExternal(); });
}

QCoro::Task<> BridgedWebViewPage::openExternal()
{
    // Checked again because the page may have been hidden, or shown twice, before the timer fired.
    // A hidden page leaves m_opened false, so its next show tries again.
    if (m_opened || !isVisible())
        co_return;
    // Set before the await, so a show event during the wait cannot start a second opening.
    m_opened = true;
    // The page can be deleted while the coroutine waits. The guard detects that, and the local
    // copies below stay readable without touching members.
    const QPointer<BridgedWebViewPage> self(this);
    const QString path = m_path;
    const bool allowGuest = m_allowGuest;
    bool opened = false;
    try {
        opened = co_await openSystemBrowserBridge(this, path, allowGuest);
    } catch (...) {
        // Even the plain address could not be handed to the browser: the
        // page still goes away, as when the browser said no.
        logSwallowed(lcNav, "could not open the page in the browser");
    }
    if (!self)
        co_return;
    AppRouter *router = AppRouter::of(this);
    if (!router)
        co_return;
    // Sign-in is offered only when nothing opened, guests are not allowed and nobody is signed in.
    // The login location carries the path along. Other failures simply leave.
    if (!opened && !allowGuest && !isSignedIn()) {
        router->go(loginLocation(path));
        co_return;
    }
    leave();
}

void BridgedWebViewPage::leave()
{
    AppRouter *router = AppRouter::of(this);
    // The user may have moved on during the wait; popping then would remove some other page.
    if (!router || router->currentPage() != this)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/home"));
}

} // namespace kiru

#include "moc_bridged_web_view_page.cpp"
