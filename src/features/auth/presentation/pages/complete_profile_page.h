#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_dirty_tracker.h"

class QLabel;
class QPushButton;

namespace kiru {

class AuthBloc;
class CustomButton;
class KiruTextField;

// The compulsory step for an account without a phone number or a real
// e-mail address (Telegram sign-ups): the router keeps such a user here
// until the details are saved and the reloaded user needs nothing more.
class CompleteProfilePage : public ConfirmPopScope {
    Q_OBJECT
public:
    explicit CompleteProfilePage(QWidget *parent = nullptr);
    ~CompleteProfilePage() override;

private:
    QWidget *buildCard();
    QCoro::Task<> save();
    void setSavingState(bool saving);
    void showError(const QString &text);
    void refreshGuard();

    std::shared_ptr<AuthBloc> m_auth;
    QWidget *m_form = nullptr;
    QLabel *m_error = nullptr;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_email = nullptr;
    CustomButton *m_save = nullptr;
    QPushButton *m_signOut = nullptr;
    FormDirtyTracker m_tracker;
    bool m_saving = false;
    // Fields check themselves only while the form is being submitted.
    std::shared_ptr<bool> m_checking = std::make_shared<bool>(false);
};

} // namespace kiru
