#pragma once

#include <memory>

#include "core/state/state_holder.h"
#include "features/auth/domain/usecases/auth_use_cases.h"

namespace kiru {

enum class ForgotPasswordStatus { Initial, Saving, Success, Failure };

struct ForgotPasswordState {
    ForgotPasswordStatus status = ForgotPasswordStatus::Initial;
    std::optional<QString> message; // the last text of the web service or of the failure
    bool navigateToLogin = false;   // set once a new password was accepted

    // Keeps the current message and navigateToLogin unless given.
    ForgotPasswordState copyWith(ForgotPasswordStatus nextStatus, std::optional<QString> nextMessage = std::nullopt,
                                 std::optional<bool> nextNavigateToLogin = std::nullopt) const
    {
        return {nextStatus, nextMessage ? nextMessage : message, nextNavigateToLogin.value_or(navigateToLogin)};
    }

    bool operator==(const ForgotPasswordState &) const = default;
};

struct ForgotPasswordEmailSubmitted {
    QString email;
    bool operator==(const ForgotPasswordEmailSubmitted &) const = default;
};

struct ResetPasswordSubmitted {
    QString token;
    QString password;
    QString passwordConfirmation;
    bool operator==(const ResetPasswordSubmitted &) const = default;
};

using ForgotPasswordEvent = std::variant<ForgotPasswordEmailSubmitted, ResetPasswordSubmitted>;

// The state of the password recovery page: asks for reset instructions, or
// sets a new password with a reset token.
class ForgotPasswordBloc : public Bloc<ForgotPasswordEvent, ForgotPasswordState> {
public:
    ForgotPasswordBloc(std::shared_ptr<ForgotPasswordUseCase> forgotPassword,
                       std::shared_ptr<ResetPasswordUseCase> resetPassword);

protected:
    void handle(ForgotPasswordEvent event) override;

private:
    QCoro::Task<> finish(QCoro::Task<Result<QString>> request, bool navigateToLoginOnSuccess);

    std::shared_ptr<ForgotPasswordUseCase> m_forgotPassword;
    std::shared_ptr<ResetPasswordUseCase> m_resetPassword;
};

} // namespace kiru
