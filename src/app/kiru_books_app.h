#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "features/auth/presentation/states/auth_state.h"

namespace kiru {

class AppRouter;
class AuthBloc;
class DesktopPageNavigation;
class MainShell;
class ShellNavigation;
class UnreadBadgeCubit;

// The root view: starts the session check, builds the router once (the
// sign-in and bridge pages above a shell of five branches) inside the page
// navigation bar, and keeps the router's redirects and the unread-badge
// polling in step with the sign-in status. The window is titled "Kiru Books".
class KiruBooksApp : public QWidget {
    Q_OBJECT
public:
    // Takes its services from the container (the app's own, or a test's)
    // and opens `initialLocation` ("/home" when empty) as its first page.
    explicit KiruBooksApp(ServiceLocator &locator = sl(), QWidget *parent = nullptr,
                          const QString &initialLocation = QString());
    ~KiruBooksApp() override;

    AppRouter &router() const { return *m_router; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Closing the window asks every page with unsaved changes first.
    void closeEvent(QCloseEvent *event) override;
    // Scroll keys that no control used scroll the page shown.
    void keyPressEvent(QKeyEvent *event) override;
    // Tab follows the order in which the user reads the window.
    bool focusNextPrevChild(bool next) override;

private:
    QWidget *buildShell(ShellNavigation &navigation);
    // Keeps the focus in the page when the focused control was hidden or
    // disabled; false when Qt asked for an ordinary Tab.
    bool keepFocusInPage();
    // The page navigation's reload: on exactly "/home" the feed is fetched anew.
    void reloadHomeFeed();
    // Back (Alt+Left, the mouse's back button): a sign-in or bridge page
    // above the shell is popped; otherwise the shell decides. Esc is no Back:
    // it closes the top pop-up, dialog, sheet or menu, or leaves full screen,
    // and otherwise does nothing, so typed text and an open reader survive it.
    QCoro::Task<> goBack();
    void onAuthStateChanged();
    void followSessionUser();
    std::optional<int> savedSessionUser() const;
    QCoro::Task<> closeAfterAsking();
    // Keeps the window's size, place and maximised state for the next start.
    void saveWindowPlacement();

    AppServicesScope m_services;
    ServiceLocator &m_locator;
    std::shared_ptr<AuthBloc> m_auth;
    std::shared_ptr<UnreadBadgeCubit> m_badge;
    AuthStatus m_status = AuthStatus::Unknown;
    // Who the pages were built for; none for a guest. At start, the user the
    // saved session named, until the session check settles.
    std::optional<int> m_sessionUser;
    bool m_sessionSettled = false;
    std::unique_ptr<AppRouter> m_router;
    QPointer<MainShell> m_shell;
    bool m_closeConfirmed = false;
    DesktopPageNavigation *m_pageNavigation = nullptr;
};

} // namespace kiru
