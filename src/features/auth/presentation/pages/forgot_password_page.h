#pragma once

#include <memory>
#include <optional>

#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_dirty_tracker.h"

class QLabel;

namespace kiru {

class ForgotPasswordBloc;
class FormSubmitBar;
class KiruTextField;

// Password recovery in two steps on one page. Without a reset token it asks
// for the account's e-mail and has reset instructions sent; with one it sets
// a new password and then returns to the login page.
class ForgotPasswordPage : public ConfirmPopScope {
    Q_OBJECT
public:
    static constexpr int kBackToLoginDelayMs = 800;

    explicit ForgotPasswordPage(std::optional<QString> resetToken, QWidget *parent = nullptr);
    ~ForgotPasswordPage() override;

    bool isResetMode() const { return !m_token.isEmpty(); }

private:
    QWidget *buildBody();
    void submit();
    void onStateChanged();
    void refreshGuard();

    QString m_token;
    std::shared_ptr<ForgotPasswordBloc> m_bloc;
    QWidget *m_form = nullptr;
    KiruTextField *m_email = nullptr;
    KiruTextField *m_password = nullptr;
    KiruTextField *m_confirmation = nullptr;
    QWidget *m_messageBox = nullptr;
    QLabel *m_message = nullptr;
    FormSubmitBar *m_submitBar = nullptr;
    FormDirtyTracker m_tracker;
    bool m_leaving = false;
};

} // namespace kiru
