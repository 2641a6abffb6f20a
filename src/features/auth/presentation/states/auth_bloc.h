#pragma once

#include <memory>

#include "core/state/state_holder.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/states/auth_event.h"
#include "features/auth/presentation/states/auth_state.h"

namespace kiru {

class GoogleSignInService;

// The sign-in state of the whole app: one instance for the run. Pages read
// AuthState and change it only by adding events. Handlers run side by side
// (an event is handled when it arrives, even while another waits for the web
// service); a sign-out wins over any sign-in or session check still under
// way, so a late success never signs the user back in.
class AuthBloc : public Bloc<AuthEvent, AuthState> {
public:
    AuthBloc(std::shared_ptr<LoginUseCase> login, std::shared_ptr<RegisterUseCase> registerUser,
             std::shared_ptr<GoogleLoginUseCase> googleLogin, std::shared_ptr<TelegramLoginUseCase> telegramLogin,
             std::shared_ptr<GetCurrentUserUseCase> getCurrentUser, std::shared_ptr<LogoutUseCase> logout,
             std::shared_ptr<GoogleSignInService> googleSignIn,
             std::shared_ptr<GoogleAccessTokenLoginUseCase> accessTokenLogin);

    // Whether a sign-out has started and not yet ended. The state still
    // holds the user then, but the user is on the way out: navigation
    // counts them as signed out, so "Log out" can land on the sign-in page
    // before the web service has answered.
    bool isSigningOut() const { return m_signingOut > 0; }

protected:
    void handle(AuthEvent event) override;

private:
    enum class OnFailure { ReportMessage, SignOut };

    void startLoading(AuthLoadingAction action);
    QCoro::Task<> finishSignIn(QCoro::Task<Result<UserEntity>> attempt, quint64 signOutsBefore, OnFailure onFailure);
    // A session check while signed in (after a profile save): a refusal signs
    // out, while a service that gives no answer (down, failing, unreachable)
    // keeps the user signed in with the record they had.
    QCoro::Task<> recheckSession();
    QCoro::Task<> onGoogleSignInRequested();
    QCoro::Task<> onLogoutRequested();
    QCoro::Task<> onSessionExpired();

    std::shared_ptr<LoginUseCase> m_login;
    std::shared_ptr<RegisterUseCase> m_register;
    std::shared_ptr<GoogleLoginUseCase> m_googleLogin;
    std::shared_ptr<TelegramLoginUseCase> m_telegramLogin;
    std::shared_ptr<GetCurrentUserUseCase> m_getCurrentUser;
    std::shared_ptr<LogoutUseCase> m_logout;
    std::shared_ptr<GoogleSignInService> m_googleSignIn;
    std::shared_ptr<GoogleAccessTokenLoginUseCase> m_accessTokenLogin;
    // Counts sign-outs; a sign-in that saw another count at its start is stale.
    quint64 m_signOuts = 0;
    int m_signingOut = 0;
};

} // namespace kiru
