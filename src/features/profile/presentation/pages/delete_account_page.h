#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/form_dirty_tracker.h"

namespace kiru {

class AuthRepository;
class ConfirmPopScope;
class CustomButton;
class KiruTextField;

// "/account/delete": the user types DELETE, confirms once more in a dialog,
// and the account is deleted; the user is then signed out and lands on the
// sign-in page.
class DeleteAccountPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit DeleteAccountPage(QWidget *parent = nullptr);

    // The field's check: the text, trimmed and in capitals, must be DELETE.
    static std::optional<QString> checkConfirmation(const QString &text);

    KiruTextField *confirmationField() const { return m_field; }
    CustomButton *deleteButton() const { return m_button; }
    bool isBusy() const { return m_busy; }

private:
    QCoro::Task<> submit();
    void setBusy(bool busy);
    void refreshGuard();

    std::shared_ptr<AuthRepository> m_repository;
    ConfirmPopScope *m_guard = nullptr;
    KiruTextField *m_field = nullptr;
    CustomButton *m_button = nullptr;
    FormDirtyTracker m_dirty;
    bool m_busy = false;
    bool m_asking = false;
};

} // namespace kiru
