/*
 * Turns sign-in events into AuthState changes. handle starts the matching work and does not wait
 * for it; the coroutine goes on by itself and emits the outcome later, through finishSignIn for
 * the token, e-mail, registration and Google paths. Several can be under way at once, so each
 * sign-in remembers m_signOuts, and both sign-out handlers raise it before they wait, which makes
 * earlier sign-ins stale.
 */
#include "features/auth/presentation/states/auth_bloc.h"

#include "core/network/app_exception.h"
#include "core/platform/google_sign_in_service.h"

namespace kiru {

namespace {

const QString kTelegramUnavailable = QStringLiteral(
    "Telegram sign-in runs in your browser on the desktop. Use browser sign-in or your email and password.");

} // namespace

AuthBloc::AuthBloc(std::shared_ptr<LoginUseCase> login, std::shared_ptr<RegisterUseCase> registerUser,
                   std::shared_ptr<GoogleLoginUseCase> googleLogin, std::shared_ptr<TelegramLoginUseCase> telegramLogin,
                   std::shared_ptr<GetCurrentUserUseCase> getCurrentUser, std::shared_ptr<LogoutUseCase> logout,
                   std::shared_ptr<GoogleSignInService> googleSignIn,
                   std::shared_ptr<GoogleAccessTokenLoginUseCase> accessTokenLogin)
    : m_login(std::move(login)), m_register(std::move(registerUser)), m_googleLogin(std::move(googleLogin)),
      m_telegramLogin(std::move(telegramLogin)), m_getCurrentUser(std::move(getCurrentUser)),
      m_logout(std::move(logout)), m_googleSignIn(std::move(googleSignIn)),
      m_accessTokenLogin(std::move(accessTokenLogin))
{
}

// Goes through copyWith, so the user record stays in the state, though isAuthenticated is false
// until the outcome arrives.
void AuthBloc::startLoading(AuthLoadingAction action)
{
    emit(state().copyWith(AuthStatus::Loading, action));
}

void AuthBloc::handle(AuthEvent event)
{
    std::visit(
        Overloaded{
            [this](AuthAccessTokenReceived &received) {
                startLoading(AuthLoadingAction::Session);
                finishSignIn(m_accessTokenLogin->call(received.token), m_signOuts, OnFailure::ReportMessage);
            },
            [this](AuthCheckRequested &) {
                // A known user is rechecked instead, because there a missing answer must not sign
                // the user out, as any failure does for a guest below.
                if (state().isAuthenticated() && state().user) {
                    recheckSession();
                    return;
                }
                startLoading(AuthLoadingAction::Session);
                // A failed check is the normal outcome for a guest: no message.
                finishSignIn(m_getCurrentUser->call(), m_signOuts, OnFailure::SignOut);
            },
            [this](AuthLoginSubmitted &submitted) {
                startLoading(AuthLoadingAction::Email);
                finishSignIn(m_login->call(submitted.email, submitted.password), m_signOuts, OnFailure::ReportMessage);
            },
            [this](AuthRegisterSubmitted &submitted) {
                startLoading(AuthLoadingAction::Register);
                finishSignIn(m_register->call(submitted.fullName, submitted.email, submitted.phone, submitted.password),
                             m_signOuts, OnFailure::ReportMessage);
            },
            [this](AuthGoogleSignInRequested &) { onGoogleSignInRequested(); },
            [this](AuthTelegramPayloadReceived &) {
                // Telegram hands its sign-in back through the browser sign-in
                // as an access token; a payload has nowhere to go here.
                startLoading(AuthLoadingAction::Telegram);
                emit(state().copyWith(AuthStatus::Failure, AuthLoadingAction::None, kTelegramUnavailable));
            },
            [this](AuthLogoutRequested &) { onLogoutRequested(); },
            [this](AuthSessionExpired &) { onSessionExpired(); },
        },
        event);
}

QCoro::Task<> AuthBloc::finishSignIn(QCoro::Task<Result<UserEntity>> attempt, quint64 signOutsBefore,
                                     OnFailure onFailure)
{
    // `self` stays in the coroutine frame over the wait, since members are used after it, when
    // handle may have returned.
    auto self = keepAlive();
    const Result<UserEntity> result = co_await std::move(attempt);
    // A login that starts at count 0 and sees a logout raise it to 1 before the answer finds 1
    // against 0, so its success is dropped without an emit.
    const bool signedOutMeanwhile = m_signOuts != signOutsBefore;
    if (result.isRight()) {
        if (!signedOutMeanwhile)
            emit(AuthState::authenticated(result.right()));
    } else if (onFailure == OnFailure::SignOut) {
        emit(AuthState::signedOut());
    } else {
        emit(state().copyWith(AuthStatus::Failure, AuthLoadingAction::None, result.left().message));
    }
}

QCoro::Task<> AuthBloc::recheckSession()
{
    auto self = keepAlive();
    const quint64 signOutsBefore = m_signOuts;
    // Held apart from the state, which other handlers may replace during the wait.
    const std::shared_ptr<const UserEntity> user = state().user;
    startLoading(AuthLoadingAction::Session);
    const Result<std::optional<UserEntity>> result = co_await m_getCurrentUser->recheck();
    if (m_signOuts != signOutsBefore)
        co_return;
    // A left result is a refusal. An empty right one means no answer, and then the same record is
    // emitted again, so AuthAccountSession keeps its summary.
    if (result.isLeft())
        emit(AuthState::signedOut());
    else if (result.right())
        emit(AuthState::authenticated(*result.right()));
    else
        emit(AuthState::authenticated(user)); // no answer: the user stays as known
}

QCoro::Task<> AuthBloc::onGoogleSignInRequested()
{
    auto self = keepAlive();
    // Taken before the Google step, not when finishSignIn is called, so that a logout during that
    // step also makes this sign-in stale.
    const quint64 signOutsBefore = m_signOuts;
    startLoading(AuthLoadingAction::Google);
    std::optional<QString> idToken;
    std::optional<QString> error;
    try {
        idToken = co_await m_googleSignIn->authenticate();
    } catch (const std::exception &failure) {
        error = errorTextOf(failure);
    } catch (...) {
        error = QStringLiteral("Google sign-in failed");
    }
    if (error) {
        emit(state().copyWith(AuthStatus::Failure, AuthLoadingAction::None, *error));
    } else if (!idToken) {
        // Cancelled by the user.
        emit(state().copyWith(AuthStatus::Unauthenticated, AuthLoadingAction::None));
    } else {
        co_await finishSignIn(m_googleLogin->call(*idToken), signOutsBefore, OnFailure::ReportMessage);
    }
}

QCoro::Task<> AuthBloc::onLogoutRequested()
{
    auto self = keepAlive();
    // Both counters go up before the first wait: sign-ins under way are stale at once, and
    // isSigningOut is true while the state still holds the user.
    ++m_signOuts;
    ++m_signingOut;
    co_await m_googleSignIn->signOut();
    // The outcome does not matter: the token is forgotten either way.
    co_await m_logout->call();
    // Lowered before the emit, so whoever reacts to the signed-out state finds this logout already
    // ended. Being a count, it stays above 0 while a second logout is running.
    --m_signingOut;
    emit(AuthState::signedOut());
}

// Makes no m_logout call, as the refused token is already cleared, and leaves m_signingOut alone,
// so isSigningOut does not report this path.
QCoro::Task<> AuthBloc::onSessionExpired()
{
    auto self = keepAlive();
    ++m_signOuts;
    co_await m_googleSignIn->signOut();
    emit(AuthState::signedOut());
}

} // namespace kiru
