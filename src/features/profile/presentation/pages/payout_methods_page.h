#pragma once

#include <memory>

#include "core/widgets/forms/account_form_page.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/profile/presentation/states/account_settings_blocs.h"

namespace kiru {

class KiruTextField;
class ListingDropdown;

// "/account-settings": where rental earnings and refunds are paid. It always
// starts from Telebirr and empty details; the stored account is not loaded.
class PayoutMethodsPage : public AccountFormPage {
    Q_OBJECT
public:
    explicit PayoutMethodsPage(QWidget *parent = nullptr);

    static QStringList methods();
    // The details' helper text for a method: mobile money or a bank account.
    static QString detailsHelper(const QString &method);

    ListingDropdown *methodField() const { return m_methodField; }
    KiruTextField *detailsField() const { return m_details; }
    QString method() const { return m_method; }

protected:
    bool isDirty() const override;
    void save() override;
    void onSaved(const SubmitFormState &state) override;

private:
    void chooseMethod(const QString &method);

    std::shared_ptr<PayoutMethodsBloc> m_bloc;
    ListingDropdown *m_methodField = nullptr;
    KiruTextField *m_details = nullptr;
    QString m_method;
    QString m_initialMethod;
    FormDirtyTracker m_dirty;
};

} // namespace kiru
