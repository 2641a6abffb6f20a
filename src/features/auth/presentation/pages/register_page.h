#pragma once

#include <memory>

#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_dirty_tracker.h"

class QCheckBox;

namespace kiru {

class AuthBloc;
class CustomButton;
class KiruTextField;

// Creates an account with full name, e-mail, mobile number and password;
// the sign-in state signs the new user in when the web service allows it.
class RegisterPage : public ConfirmPopScope {
    Q_OBJECT
public:
    static constexpr const char *kTickReminder = "Confirm you are 18 or over and accept the Terms and Privacy Policy.";

    explicit RegisterPage(QWidget *parent = nullptr);
    ~RegisterPage() override;

private:
    QWidget *buildForm();
    QWidget *termsRow(QWidget *parent);
    void submit();
    void onAuthStateChanged();
    void refreshGuard();

    std::shared_ptr<AuthBloc> m_auth;
    QWidget *m_form = nullptr;
    KiruTextField *m_fullName = nullptr;
    KiruTextField *m_email = nullptr;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_password = nullptr;
    QCheckBox *m_adult = nullptr;
    QCheckBox *m_terms = nullptr;
    CustomButton *m_submit = nullptr;
    FormDirtyTracker m_tracker;
};

} // namespace kiru
