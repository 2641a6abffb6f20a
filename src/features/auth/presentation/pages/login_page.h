#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_dirty_tracker.h"

class QGraphicsOpacityEffect;
class QPushButton;

namespace kiru {

class AuthBloc;
class AuthHeaderBand;
class CustomButton;
class KiruTextField;
class SocialSignInButton;

// Where a signed-out user signs in: with Google or Telegram through the
// browser, or with e-mail and password. Once signed in it goes back to
// "/login" (keeping `next`), and the router's redirect moves the user on.
class LoginPage : public ConfirmPopScope {
    Q_OBJECT
public:
    static constexpr int kEntranceMs = 900;
    static constexpr int kCrossFadeMs = 220;

    explicit LoginPage(QWidget *parent = nullptr);
    ~LoginPage() override;

    bool isEmailFormShown() const { return m_emailShown; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildEmailForm();
    void onAuthStateChanged();
    void refreshControls();
    void refreshGuard();
    void toggleEmailForm();
    void submitEmail();
    QCoro::Task<> signInWithBrowser(QString provider);
    void onEntranceFrame(qreal value);
    void leaveAfterSignIn();

    std::shared_ptr<AuthBloc> m_auth;
    QVariantAnimation *m_entrance = nullptr;
    AuthHeaderBand *m_band = nullptr;
    QGraphicsOpacityEffect *m_bandFade = nullptr;
    SocialSignInButton *m_google = nullptr;
    SocialSignInButton *m_telegram = nullptr;
    QPushButton *m_toggle = nullptr;
    QWidget *m_emailForm = nullptr;
    QPointer<QVariantAnimation> m_formFade;
    KiruTextField *m_email = nullptr;
    KiruTextField *m_password = nullptr;
    CustomButton *m_submit = nullptr;
    FormDirtyTracker m_tracker;
    bool m_emailShown = true;
};

} // namespace kiru
