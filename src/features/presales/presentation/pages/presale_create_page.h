#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>

#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "features/presales/presentation/states/presale_create_bloc.h"
#include "features/presales/presentation/widgets/presale_create_fields.h"

namespace kiru {

class ConfirmPopScope;

// "/presales/create": an approved author who accepted the author presale
// terms opens a new campaign. Others first see the gate that stands in the
// way (registration, then the terms). A created campaign closes the page
// with true; a refusal keeps every entry and the cover.
class PresaleCreatePage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit PresaleCreatePage(QWidget *parent = nullptr);
    ~PresaleCreatePage() override;

    PresaleCreateBloc &bloc() const { return *m_bloc; }
    ConfirmPopScope *guard() const { return m_guard; }
    // Null until the form shows.
    PresaleCreateFields *fields() const { return m_fields; }
    FormSubmitBar *submitBar() const { return m_submitBar; }
    QPushButton *acceptButton() const { return m_accept; }
    bool isDirty() const;
    void submit();

private:
    void render();
    void follow();
    void showForm();
    void refreshGuard();

    std::shared_ptr<PresaleCreateBloc> m_bloc;
    ConfirmPopScope *m_guard;
    QPointer<StatusBody> m_status;
    QPointer<QWidget> m_gate;
    QPointer<PresaleCreateFields> m_fields;
    QPointer<FormSubmitBar> m_submitBar;
    QPointer<QPushButton> m_accept;
    enum class Shown { loading, registration, terms, form };
    Shown m_shown = Shown::loading;
    int m_seenAcceptFailures = 0;
    PresaleCreateSubmitStatus m_lastSubmit = PresaleCreateSubmitStatus::idle;
    bool m_successHandled = false;
};

} // namespace kiru
