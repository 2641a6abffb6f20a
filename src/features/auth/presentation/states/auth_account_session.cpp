/*
 * Answers the AccountSession questions straight from the AuthBloc state, passes its change signal
 * on, and turns signOut into an event.
 */
#include "features/auth/presentation/states/auth_account_session.h"

#include "features/auth/domain/entities/user_entity.h"
#include "features/auth/presentation/states/auth_bloc.h"

namespace kiru {

AuthAccountSession::AuthAccountSession(std::shared_ptr<AuthBloc> bloc) : m_bloc(std::move(bloc))
{
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AccountSession::changed);
}

AuthAccountSession::~AuthAccountSession() = default;

bool AuthAccountSession::isSignedIn() const
{
    return m_bloc->state().isAuthenticated();
}

// Null in every state but Authenticated, even while a Loading state still carries the user.
// Records are compared by pointer: repeated calls with one record return the same summary object,
// and a new record with equal fields still gives a new one.
std::shared_ptr<const AccountSummary> AuthAccountSession::account() const
{
    const AuthState &state = m_bloc->state();
    if (!state.isAuthenticated() || !state.user)
        return nullptr;
    if (state.user != m_summarised) {
        const UserEntity &user = *state.user;
        m_summarised = state.user;
        m_summary = std::make_shared<const AccountSummary>(
            AccountSummary{user.userId, user.fullName, user.email, user.profileImage, user.isAuthor,
                           user.canListRentalBooks, user.city, user.area, user.phone});
    }
    return m_summary;
}

void AuthAccountSession::signOut()
{
    m_bloc->add(AuthLogoutRequested{});
}

} // namespace kiru

#include "moc_auth_account_session.cpp"
