#include "app/kiru_books_app.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include "app/router_setup.h"
#include "app/update_gate_setup.h"
#include "app/window_placement.h"
#include "core/navigation/app_router.h"
#include "core/navigation/main_shell.h"
#include "core/navigation/navigation_helpers.h"
#include "core/platform/reader_window_mode.h"
#include "core/storage/app_local_storage.h"
#include "core/theme/app_theme.h"
#include "core/utils/logging.h"
#include "core/widgets/desktop/compact_desktop_header.h"
#include "core/widgets/desktop/desktop_page_navigation.h"
#include "core/widgets/desktop/website_desktop_header.h"
#include "core/widgets/double_click_guard.h"
#include "core/widgets/focus_return.h"
#include "core/widgets/forms/wheel_guard.h"
#include "core/widgets/images/image_cache.h"
#include "core/widgets/keyboard_focus.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/page_arrival_focus.h"
#include "core/widgets/routing/router_navigator.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/widgets/contact_reminder_listener.h"
#include "features/home/presentation/states/home_bloc.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "features/webview_bridge/presentation/pages/bridged_web_view_page.h"

namespace kiru {

namespace {

// The sign-in state as the redirect needs it.
SessionSnapshot readSession(const AuthBloc &auth)
{
    const AuthState &state = auth.state();
    const bool settled = state.status != AuthStatus::Unknown && state.status != AuthStatus::Loading;
    // A user on the way out may already be sent to the sign-in page.
    const bool signedIn = state.isAuthenticated() && !auth.isSigningOut();
    return SessionSnapshot{settled, signedIn, signedIn && state.user && state.user->needsProfile};
}

} // namespace

KiruBooksApp::KiruBooksApp(ServiceLocator &locator, QWidget *parent, const QString &initialLocation)
    : QWidget(parent), m_services(locator), m_locator(locator), m_auth(locator.get<AuthBloc>()),
      m_badge(locator.get<UnreadBadgeCubit>())
{
    setObjectName(QStringLiteral("kiruBooksApp"));
    ImageCache::preloadDecoders();
    setWindowTitle(QStringLiteral("Kiru Books"));
    // Dates and numbers read the same for every user.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The one theme, installed each time the root view is built; the kit's
    // views navigate through this view's router.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        AppTheme::install(*app);
        acceptWheelOnlyWithFocusInTabBars(*app);
    }
    installKeyboardInteraction();
    installKitAccessibility();
    installDoubleClickGuard();
    useRouterNavigation();

    m_status = m_auth->state().status;
    m_sessionUser = savedSessionUser();
    connect(m_auth.get(), &StateHolder::stateChanged, this, &KiruBooksApp::onAuthStateChanged);
    setSignedInReader([auth = std::weak_ptr<AuthBloc>(m_auth)] {
        const std::shared_ptr<AuthBloc> bloc = auth.lock();
        return bloc && bloc->state().isAuthenticated();
    });
    m_auth->add(AuthCheckRequested{});

    RouterConfig config =
        routerConfig(appRouteTables(), [this]() -> std::optional<SessionSnapshot> { return readSession(*m_auth); });
    config.shellBuilder = [this](ShellNavigation &navigation) { return buildShell(navigation); };
    // The location the app was opened on is built first and alone.
    if (!initialLocation.isEmpty())
        config.initialLocation = initialLocation;
    // An app path no route knows is a page of the website.
    config.errorBuilder = [](const RouteState &state, QWidget *parent) -> QWidget * {
        return new BridgedWebViewPage(state.fullLocation(), true, std::nullopt, parent);
    };
    m_router = std::make_unique<AppRouter>(std::move(config));
    followPageArrivals(*m_router);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page navigation stays usable while the update gate hides the pages.
    // A reload builds the gate anew around the router's view, so its check
    // runs again.
    const auto buildGate = [this](QWidget *parent) {
        return new AppUpdateGate(m_router->view(), appUpdateGateOptions(m_locator), parent);
    };
    // Reloading the home page refreshes the app-wide feed too.
    m_pageNavigation = new DesktopPageNavigation(
        *m_router, buildGate, [this] { reloadHomeFeed(); }, this);
    layout->addWidget(m_pageNavigation);

    ReaderWindowMode::windowHost().setWindow(this);

    auto *back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, this, [this] { goBack(); });

    // Within the screen's free area, where the user left it last time.
    WindowPlacement placement;
    try {
        placement = WindowPlacement::read(m_locator.get<AppLocalStorage>()->store());
    } catch (...) {
        logSwallowed(lcUi, "the window found no settings for its place");
    }
    restoreWindowPlacement(*this, placement);
    m_router->start();
}

KiruBooksApp::~KiruBooksApp()
{
    setSignedInReader({});
    disconnect(m_auth.get(), nullptr, this, nullptr);
}

void KiruBooksApp::reloadHomeFeed()
{
    if (QUrl(m_router->location()).path() == QLatin1String("/home"))
        m_locator.get<HomeBloc>()->add(HomeRefreshRequested{});
}

QWidget *KiruBooksApp::buildShell(ShellNavigation &navigation)
{
    MainShellOptions options;
    options.headerBuilder = [](ShellNavigation &shell, bool wide, QWidget *parent) -> QWidget * {
        if (wide)
            return new WebsiteDesktopHeader(shell, parent);
        return new CompactDesktopHeader(parent);
    };
    options.onGoHome = [this] { m_locator.get<AppLocalStorage>()->setLastTabIndex(0); };
    m_shell = new MainShell(navigation, options);
    // Asks, once per shell, for contact details the account still lacks.
    return new ContactReminderListener(m_shell);
}

QCoro::Task<> KiruBooksApp::goBack()
{
    if (!m_router->isShellCovered()) {
        if (m_shell)
            co_await m_shell->onShellBack();
        co_return;
    }
    if (!m_router->canPop())
        co_return;
    const QPointer<KiruBooksApp> self(this);
    const bool leave = co_await m_router->confirmLeaveShown();
    if (self && leave && m_router->canPop())
        m_router->pop();
}

void KiruBooksApp::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        goBack();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void KiruBooksApp::closeEvent(QCloseEvent *event)
{
    if (m_closeConfirmed || !m_router) {
        saveWindowPlacement();
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    closeAfterAsking();
}

void KiruBooksApp::saveWindowPlacement()
{
    try {
        currentWindowPlacement(*this).write(m_locator.get<AppLocalStorage>()->store());
    } catch (...) {
        // The next start opens at the default place.
        logSwallowed(lcUi, "the window could not keep its place");
    }
}

QCoro::Task<> KiruBooksApp::closeAfterAsking()
{
    const QPointer<KiruBooksApp> self(this);
    const bool leave = co_await m_router->confirmLeaveAll();
    if (!self || !leave)
        co_return;
    m_closeConfirmed = true;
    // Qt ignores a close asked for while its own close event runs, which is
    // where an answer without a question arrives: close on the next turn.
    QTimer::singleShot(0, this, &QWidget::close);
}

void KiruBooksApp::keyPressEvent(QKeyEvent *event)
{
    if (scrollPageByKey(m_router->currentPage(), event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool KiruBooksApp::focusNextPrevChild(bool next)
{
    if (keepFocusInPage())
        return true;
    return focusNextInReadingOrder(this, next) || QWidget::focusNextPrevChild(next);
}

bool KiruBooksApp::keepFocusInPage()
{
    // Qt asks for the next control also when the focused one is hidden (a
    // view swapped or rebuilt after an action, a page popped or covered).
    // The window's next control would be the page bar, where Space leaves
    // the page: the focus goes to the page's title instead, and on to the
    // nearest named control shown in that part of the page. Qt asks the
    // same when the focused control is disabled while its action runs
    // ("Start round", "Submit answers"): the focus rests on the part of the
    // page around it, where Space does nothing, and comes back to it when
    // it is enabled again (or moves on to the new view when the action
    // swaps it).
    QWidget *focus = QApplication::focusWidget();
    // Asked while a dialog has the keyboard: about this window's control.
    if (!focus || focus->window() != this)
        focus = focusWidget();
    QWidget *page = m_router->currentPage();
    if (!focus || !page)
        return false;
    if (!page->isAncestorOf(focus)) {
        // The page that had it is going: the focus rests around the pages
        // until the page shown takes it (followPageArrivals).
        QWidget *pages = m_router->view();
        if (focus->isVisible() || !pages->isVisible() || !pages->isAncestorOf(focus))
            return false;
        pages->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!page->isVisible())
        return false;
    // On the page itself the focus only rests: its first control is its app
    // bar's Back. It rests on the page's title, which a screen reader reads,
    // rather than on the unnamed part around the control.
    QLabel *title = pageTitleLabel(page);
    QWidget *restOn = title && title->isVisible() ? static_cast<QWidget *>(title) : nullptr;
    const auto rest = [page, focus, restOn](QWidget *holder) {
        if (holder == page)
            (restOn ? restOn : holder)->setFocus(Qt::OtherFocusReason);
        else
            holdFocusUntilAControlShows(holder, focus, std::nullopt, restOn);
    };
    if (focus->isVisible()) {
        if (focus->isEnabled())
            return false;
        QWidget *holder = focus->parentWidget();
        while (holder != page && !holder->isEnabled())
            holder = holder->parentWidget();
        rest(holder);
        return true;
    }
    // Gone with its view (a form that gives way to a banner, a list or a
    // button built again): the page's title holds the focus (the page
    // itself while it has none) until what replaces it has shown, then the
    // nearest named control of what is left of its part of the page takes
    // it ("Cancel attendance" where "Attend" was), if there is one.
    QWidget *shown = focus->parentWidget();
    while (shown != page && !shown->isVisible())
        shown = shown->parentWidget();
    holdFocusUntilAControlShows(shown, nullptr, focus->mapTo(shown, focus->rect().center()), restOn ? restOn : page);
    return true;
}

void KiruBooksApp::onAuthStateChanged()
{
    const AuthStatus status = m_auth->state().status;
    followSessionUser();
    if (status == m_status)
        return;
    const AuthStatus previous = std::exchange(m_status, status);
    if (!m_router)
        return; // the session check starts before the router exists
    m_router->refresh();
    if (status == AuthStatus::Authenticated) {
        m_badge->start();
    } else if (status == AuthStatus::Unauthenticated) {
        m_badge->stop();
        // Branches out of sight may still hold pages built for the user who
        // just left; the next user must not find them.
        if (previous != AuthStatus::Unknown)
            m_router->dropHiddenBranches();
    }
}

std::optional<int> KiruBooksApp::savedSessionUser() const
{
    try {
        return m_locator.get<AppLocalStorage>()->sessionUserId();
    } catch (...) {
        logSwallowed(lcUi, "the saved session's user could not be read");
        return std::nullopt;
    }
}

void KiruBooksApp::followSessionUser()
{
    const AuthState &state = m_auth->state();
    std::optional<int> user;
    if (state.status == AuthStatus::Authenticated && state.user)
        user = state.user->userId;
    else if (state.status != AuthStatus::Unauthenticated)
        return; // a check or an attempt under way: the session is what it was
    const bool startUp = !m_sessionSettled;
    m_sessionSettled = true;
    // The pages built while the check ran were built for the user the saved
    // session named, with its token: when the check confirms that user they
    // stay, or every first request would go out twice.
    if (user == m_sessionUser)
        return;
    m_sessionUser = user;
    try {
        m_locator.get<AppLocalStorage>()->setSessionUserId(user);
    } catch (...) {
        logSwallowed(lcUi, "the session's user could not be saved");
    }
    // Pages built for the previous user (or a guest) show what that one
    // could see: each loads again when next shown. At start the page on
    // screen is renewed too: it was built for a session that turned out to
    // be another (or none).
    if (m_router)
        m_router->rebuildForNewSession(startUp);
}

} // namespace kiru

#include "moc_kiru_books_app.cpp"
