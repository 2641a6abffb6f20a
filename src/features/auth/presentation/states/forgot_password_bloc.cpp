/*
 * Runs the two password requests, asking for a reset by e-mail and setting the new password,
 * through one path: handle emits Saving, then finish waits for the answer and emits Failure or
 * Success with its text.
 */
#include "features/auth/presentation/states/forgot_password_bloc.h"

namespace kiru {

ForgotPasswordBloc::ForgotPasswordBloc(std::shared_ptr<ForgotPasswordUseCase> forgotPassword,
                                       std::shared_ptr<ResetPasswordUseCase> resetPassword)
    : m_forgotPassword(std::move(forgotPassword)), m_resetPassword(std::move(resetPassword))
{
}

void ForgotPasswordBloc::handle(ForgotPasswordEvent event)
{
    // The message shown so far stays visible while the request runs.
    emit(state().copyWith(ForgotPasswordStatus::Saving));
    std::visit(
        Overloaded{
            [this](ForgotPasswordEmailSubmitted &submitted) { finish(m_forgotPassword->call(submitted.email), false); },
            [this](ResetPasswordSubmitted &submitted) {
                finish(m_resetPassword->call(submitted.token, submitted.password, submitted.passwordConfirmation),
                       true);
            },
        },
        event);
}

// The request is moved in because a QCoro task can't be copied. handle does not wait for this
// coroutine, so `self` is taken before the wait and the outcome arrives as a later state.
QCoro::Task<> ForgotPasswordBloc::finish(QCoro::Task<Result<QString>> request, bool navigateToLoginOnSuccess)
{
    auto self = keepAlive();
    const Result<QString> result = co_await std::move(request);
    if (result.isLeft()) {
        emit(state().copyWith(ForgotPasswordStatus::Failure, result.left().message));
        co_return;
    }
    // Only a completed password reset passes true; the e-mail request passes no value.
    emit(state().copyWith(ForgotPasswordStatus::Success, result.right(),
                          navigateToLoginOnSuccess ? std::optional<bool>(true) : std::nullopt));
}

} // namespace kiru
