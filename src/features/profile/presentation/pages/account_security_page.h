#pragma once

#include <memory>

#include "core/widgets/forms/account_form_page.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/profile/presentation/states/account_settings_blocs.h"

namespace kiru {

class KiruTextField;
class SupportActionTile;

// "/account": changing the password (current, new, confirmation) and the
// way to the account deletion page. The user stays signed in.
class AccountSecurityPage : public AccountFormPage {
    Q_OBJECT
public:
    explicit AccountSecurityPage(QWidget *parent = nullptr);

    KiruTextField *currentField() const { return m_current; }
    KiruTextField *newField() const { return m_new; }
    KiruTextField *confirmField() const { return m_confirm; }
    SupportActionTile *deleteRow() const { return m_delete; }

protected:
    bool isDirty() const override;
    void save() override;
    void onSaved(const SubmitFormState &state) override;

private:
    std::shared_ptr<AccountSecurityBloc> m_bloc;
    KiruTextField *m_current = nullptr;
    KiruTextField *m_new = nullptr;
    KiruTextField *m_confirm = nullptr;
    SupportActionTile *m_delete = nullptr;
    FormDirtyTracker m_dirty;
};

} // namespace kiru
