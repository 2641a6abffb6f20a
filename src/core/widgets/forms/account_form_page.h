#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "core/state/state_holder.h"
#include "core/state/submit_form_bloc.h"
#include "core/widgets/forms/account_page_scaffold.h"

class QVBoxLayout;

namespace kiru {

class ConfirmPopScope;
class FormSubmitBar;

// The frame of the forms that save with one request (the account forms and
// those built like them): the app bar,
// the leave guard around a scrolling column of cards and the submit bar
// under it. It follows the page's state holder: the bar is busy and the
// guard counts a save while the status is saving, a failure shows its text
// in a snack bar, and a success goes to the page.
class AccountFormPage : public AccountPageScaffold {
    Q_OBJECT
public:
    struct Submit {
        QString label;
        char16_t icon = 0;
        QString busyLabel;
    };

    AccountFormPage(const QString &title, const Submit &submit, std::shared_ptr<Cubit<SubmitFormState>> holder,
                    QWidget *parent = nullptr);
    ~AccountFormPage() override;

    ConfirmPopScope *guard() const { return m_guard; }
    FormSubmitBar *submitBar() const { return m_submitBar; }
    bool isSaving() const;

protected:
    // The column the page adds its banner and cards to, and the form that
    // validation walks.
    QVBoxLayout *column() const { return m_column; }
    QWidget *form() const { return m_form; }
    const std::shared_ptr<Cubit<SubmitFormState>> &holder() const { return m_holder; }
    // Validates every field; true when the page may send.
    bool validateFields();
    // Tells the guard how things stand; the page calls it after each change.
    void refreshGuard();

    virtual bool isDirty() const = 0;
    virtual void save() = 0;
    virtual void onSaved(const SubmitFormState &state) = 0;

private:
    void follow(const SubmitFormState &state);

    std::shared_ptr<Cubit<SubmitFormState>> m_holder;
    ConfirmPopScope *m_guard = nullptr;
    QWidget *m_form = nullptr;
    QVBoxLayout *m_column = nullptr;
    FormSubmitBar *m_submitBar = nullptr;
    SubmitFormStatus m_status = SubmitFormStatus::Initial;
};

} // namespace kiru
