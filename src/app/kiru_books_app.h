#pragma once

#include <QWidget>
#include <memory>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "features/auth/presentation/states/auth_state.h"

namespace kiru {

class AppRouter;
class AuthBloc;
class ShellNavigation;
class UnreadBadgeCubit;

// The root view: starts the session check, builds the router once (the
// sign-in and bridge pages above a shell of five branches) inside the page
// navigation bar, and keeps the router's redirects and the unread-badge
// polling in step with the sign-in status. The window is titled "Kiru Books".
class KiruBooksApp : public QWidget {
    Q_OBJECT
public:
    // Takes its services from the container (the app's own, or a test's).
    explicit KiruBooksApp(ServiceLocator &locator = sl(), QWidget *parent = nullptr);
    ~KiruBooksApp() override;

    AppRouter &router() const { return *m_router; }

private:
    QWidget *buildShell(ShellNavigation &navigation);
    void onAuthStateChanged();

    AppServicesScope m_services;
    ServiceLocator &m_locator;
    std::shared_ptr<AuthBloc> m_auth;
    std::shared_ptr<UnreadBadgeCubit> m_badge;
    AuthStatus m_status = AuthStatus::Unknown;
    std::unique_ptr<AppRouter> m_router;
};

} // namespace kiru
