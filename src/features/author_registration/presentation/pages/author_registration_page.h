#pragma once

#include <QPointer>
#include <memory>

#include "core/widgets/forms/form_page_frame.h"
#include "features/author_registration/presentation/states/author_registration_state.h"
#include "features/author_registration/presentation/widgets/author_registration_form.h"
#include "features/author_registration/presentation/widgets/author_registration_status_view.h"

namespace kiru {

class AccountSession;
class AuthorRegistrationBloc;
class StatusBody;

// The application to become an author ("/author/register"): loads the
// user's current application and shows an approved or pending one as its
// status card, anything else (none, a rejected one) as the application form,
// under the reviewer's notes when the last one was rejected. Leaving with
// unsaved entries, or while the files upload, asks first.
class AuthorRegistrationPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit AuthorRegistrationPage(QWidget *parent = nullptr);
    ~AuthorRegistrationPage() override;

    AuthorRegistrationBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    // The form while it is on show, else null.
    AuthorRegistrationForm *form() const { return m_form; }
    // The status card while it is on show, else null.
    AuthorRegistrationStatusView *statusView() const { return m_statusView; }
    // The rejection banner's text while the form shows it, else empty.
    QString rejectionText() const;
    bool isDirty() const override;
    bool isSending() const override;

    // The banner's text for a rejected application.
    static QString rejectionTextFor(const AuthorRegistrationEntity &registration);

private:
    void follow() override;
    void render();
    QWidget *buildFormContent(const std::optional<AuthorRegistrationEntity> &registration);
    void prefill();
    void submit();

    std::shared_ptr<AuthorRegistrationBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    StatusBody *m_status;
    AuthorRegistrationSubmitStatus m_seenSubmit = AuthorRegistrationSubmitStatus::idle;
    // Whether the card or the form is on show, and the application it was
    // built for.
    bool m_showsApplication = false;
    std::optional<AuthorRegistrationEntity> m_shownFor;
    QPointer<AuthorRegistrationForm> m_form;
    QPointer<AuthorRegistrationStatusView> m_statusView;
    QPointer<QWidget> m_banner;
};

} // namespace kiru
