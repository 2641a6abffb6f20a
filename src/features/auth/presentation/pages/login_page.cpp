/*
 * Offers sign-in through a browser provider or with e-mail and password, and turns both into
 * events for the shared AuthBloc. The answer comes back as a state change: onAuthStateChanged
 * updates the controls and the leave guard, then shows an error or sends the user on. Browser
 * sign-in goes through a separate page that is popped with a token. Two animations run beside
 * this, the entrance driven by m_entrance and the fade of the e-mail form, and both are skipped
 * when the system disables animations.
 */
#include "features/auth/presentation/pages/login_page.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVariantAnimation>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_location.h"
#include "core/navigation/app_router.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/website_desktop_footer.h"
#include "core/widgets/forms/account_field_checks.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/motion_curves.h"
#include "core/widgets/reduced_motion.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field_options.h"
#include "features/auth/presentation/widgets/auth_header_band.h"
#include "features/auth/presentation/widgets/auth_page_layout.h"
#include "features/auth/presentation/widgets/password_visibility_toggle.h"
#include "features/auth/presentation/widgets/social_sign_in_button.h"

namespace kiru {

namespace {

const QString kShowEmailLabel = QStringLiteral("Continue with email");
const QString kHideEmailLabel = QStringLiteral("Hide email sign-in");

// A hairline across with "or" in its middle.
QWidget *orDivider(QWidget *parent)
{
    auto *divider = new QWidget(parent);
    divider->setObjectName(QStringLiteral("orDivider"));
    auto *row = new QHBoxLayout(divider);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(Spacing::kMd);
    row->addWidget(hairlineRule(divider), 1, Qt::AlignVCenter);
    auto *word = new QLabel(QStringLiteral("or"), divider);
    word->setTextFormat(Qt::PlainText);
    applyTextStyle(word, bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kGrey)));
    row->addWidget(word);
    row->addWidget(hairlineRule(divider), 1, Qt::AlignVCenter);
    return divider;
}

} // namespace

LoginPage::LoginPage(QWidget *parent) : ConfirmPopScope(nullptr, parent), m_auth(appServices().get<AuthBloc>())
{
    setObjectName(QStringLiteral("loginPage"));
    // One clock from 0 to 1 drives the whole entrance; onEntranceFrame cuts it into overlapping
    // parts. It is created first because the header band below takes it as an argument.
    m_entrance = new QVariantAnimation(this);
    m_entrance->setStartValue(0.0);
    m_entrance->setEndValue(1.0);
    m_entrance->setDuration(kEntranceMs);

    auto *page = new QWidget(this);
    paintAsPageBackground(page, QStringLiteral("loginPageBody"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = nullptr;
    outer->addWidget(centredScrollColumn(page, 480, &column));

    m_band = new AuthHeaderBand(QStringLiteral("Sign in to continue"),
                                QStringLiteral("Buy, message sellers, and manage your account."), m_entrance, page);
    m_band->setCornerRadius(20, false);
    // The band owns this effect once it is set, so m_bandFade must not be used after the effect is
    // taken off.
    m_bandFade = new QGraphicsOpacityEffect(m_band);
    m_band->setGraphicsEffect(m_bandFade);
    column->addWidget(m_band);
    column->addSpacing(10);

    m_google = new SocialSignInButton(SocialSignInButton::Provider::Google, QStringLiteral("Continue with Google"));
    m_google->setObjectName(QStringLiteral("googleSignInButton"));
    column->addWidget(m_google);
    m_telegram =
        new SocialSignInButton(SocialSignInButton::Provider::Telegram, QStringLiteral("Continue with Telegram"));
    m_telegram->setObjectName(QStringLiteral("telegramSignInButton"));
    column->addWidget(m_telegram);
    column->addWidget(orDivider(page));

    m_toggle = authButton(kHideEmailLabel, "text", QStringLiteral("emailFormToggle"), page);
    column->addWidget(m_toggle);
    // Creates m_email, m_password and m_submit, which the tracker, the connections and
    // refreshControls below all use.
    m_emailForm = buildEmailForm();
    column->addWidget(m_emailForm);
    column->addStretch(1);
    column->addSpacing(Spacing::k2xl);
    column->addWidget(new LegalFooterLinks(page));
    setChild(page);

    m_tracker = FormDirtyTracker({m_email, m_password});
    connect(m_google, &QAbstractButton::clicked, this, [this] { signInWithBrowser(QStringLiteral("google")); });
    connect(m_telegram, &QAbstractButton::clicked, this, [this] { signInWithBrowser(QStringLiteral("telegram")); });
    connect(m_toggle, &QPushButton::clicked, this, &LoginPage::toggleEmailForm);
    connect(m_email, &KiruTextField::textChanged, this, &LoginPage::refreshGuard);
    connect(m_password, &KiruTextField::textChanged, this, &LoginPage::refreshGuard);
    connect(m_auth.get(), &StateHolder::stateChanged, this, &LoginPage::onAuthStateChanged);
    connect(m_entrance, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { onEntranceFrame(value.toReal()); });

    // Without animations the page is put straight into its final frame, because showEvent will not
    // start the clock. Otherwise frame 0 holds until the page is shown.
    onEntranceFrame(animationsDisabledBySystem() ? 1.0 : 0.0);
    refreshControls();
    refreshGuard();
}

// The bloc is only disconnected, not closed as the password recovery page does with its own: it
// holds the app's sign-in state and is used by other pages.
LoginPage::~LoginPage()
{
    disconnect(m_auth.get(), nullptr, this, nullptr);
}

// Stopped at time 0 is true only before the first run. A finished animation stays at its end time,
// so coming back to the page does not replay the entrance.
void LoginPage::showEvent(QShowEvent *event)
{
    ConfirmPopScope::showEvent(event);
    // The entrance plays when the page first comes into view (at start it
    // may wait behind the update check).
    if (!animationsDisabledBySystem() && m_entrance->state() == QAbstractAnimation::Stopped &&
        m_entrance->currentTime() == 0)
        m_entrance->start();
}

QWidget *LoginPage::buildEmailForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("emailSignInForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kMd);

    auto *note = new QLabel(QStringLiteral("For accounts registered with email outside Google"), form);
    note->setObjectName(QStringLiteral("emailFormNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    applyTextStyle(note, openSansBody());
    column->addWidget(note);

    KiruTextFieldOptions email = emailFieldOptions(QStringLiteral("Email"), checkEmail);
    email.textInputAction = TextInputAction::next;
    m_email = new KiruTextField(std::move(email), form);
    m_email->setObjectName(QStringLiteral("loginEmailField"));
    column->addWidget(m_email);

    // The toggle has to exist before the field, which takes it as its suffix, yet it needs the
    // field's line edit. That is why it is bound in a second step.
    auto *eye = new PasswordVisibilityToggle;
    m_password = new KiruTextField({.label = QStringLiteral("Password"),
                                    .icon = Glyph::kLock,
                                    .validator = checkSignInPassword,
                                    .textCapitalization = TextCapitalization::none,
                                    .obscureText = true,
                                    .suffix = eye,
                                    .textInputAction = TextInputAction::done,
                                    .onFieldSubmitted = [this](const QString &) { submitEmail(); },
                                    .autocorrect = false},
                                   form);
    m_password->setObjectName(QStringLiteral("loginPasswordField"));
    eye->bind(m_password->lineEdit());
    column->addWidget(m_password);

    auto *forgot = authButton(QStringLiteral("Forgot password?"), "text", QStringLiteral("forgotPasswordButton"), form);
    forgot->setMinimumHeight(32);
    column->addWidget(forgot, 0, Qt::AlignRight);

    m_submit = new CustomButton(QStringLiteral("Sign in with email"), false, form);
    m_submit->setObjectName(QStringLiteral("emailSignInButton"));
    column->addWidget(m_submit);
    auto *create =
        authButton(QStringLiteral("Create account with email"), "text", QStringLiteral("createAccountButton"), form);
    column->addWidget(create);

    connect(forgot, &QPushButton::clicked, this, [this] { appPush(this, QStringLiteral("/forgot-password")); });
    connect(create, &QPushButton::clicked, this, [this] { appPush(this, QStringLiteral("/register")); });
    connect(m_submit, &QPushButton::clicked, this, &LoginPage::submitEmail);
    return form;
}

void LoginPage::onEntranceFrame(qreal value)
{
    // The band fades in over the first half; the effect goes once it is done,
    // so the settled page draws without it.
    if (m_bandFade) {
        m_bandFade->setOpacity(easeOutCubic(intervalOf(value, 0.0, 0.5)));
        if (value >= 0.5) {
            // Removing the effect deletes it, so the pointer is cleared in the same step and later
            // frames skip this block.
            m_band->setGraphicsEffect(nullptr);
            m_bandFade = nullptr;
        }
    }
    m_google->setEntrance(easeOutCubic(intervalOf(value, 0.2, 0.75)));
    m_telegram->setEntrance(easeOutCubic(intervalOf(value, 0.28, 0.85)));
    m_band->update();
}

// The controls and the guard follow the state even while the page is hidden, so they are right
// when it shows again. Messages and navigation wait for visibility, or a login page lying under
// another one would react to a sign-in made there.
void LoginPage::onAuthStateChanged()
{
    refreshControls();
    refreshGuard();
    if (!isVisible())
        return;
    const AuthState &state = m_auth->state();
    if (state.status == AuthStatus::Failure && state.errorMessage)
        showSnackBar(this, *state.errorMessage);
    else if (state.isAuthenticated())
        leaveAfterSignIn();
}

void LoginPage::leaveAfterSignIn()
{
    // Back to "/login" with the same `next`: the redirect then sends the
    // signed-in user on, to `next`, home, or profile completion.
    std::optional<QString> next;
    // With no router or no route for this page, `next` stays empty and the target is plain
    // "/login". From "/login?next=/cart" the value "/cart" is carried over.
    if (const AppRouter *router = AppRouter::of(this)) {
        if (const RouteState *state = router->stateOf(this))
            next = state->query(QStringLiteral("next"));
    }
    const QueryPairs query = next ? QueryPairs{{QStringLiteral("next"), *next}} : QueryPairs{};
    appLeaveTo(this, AppLocation::build(QStringLiteral("/login"), query).toString());
}

// A busy state disables every way to sign in, so two attempts cannot overlap, but only the button
// that matches loadingAction shows progress. During a Google sign-in the Telegram button is merely
// disabled.
void LoginPage::refreshControls()
{
    const AuthState &state = m_auth->state();
    const bool busy = state.isBusy();
    const bool loading = state.status == AuthStatus::Loading;
    m_google->setBusy(loading && state.loadingAction == AuthLoadingAction::Google);
    m_telegram->setBusy(loading && state.loadingAction == AuthLoadingAction::Telegram);
    m_google->setEnabled(!busy);
    m_telegram->setEnabled(!busy);
    m_toggle->setEnabled(!busy);
    m_submit->setLoading(loading && state.loadingAction == AuthLoadingAction::Email);
    m_submit->setEnabled(!busy);
}

void LoginPage::refreshGuard()
{
    // Text typed into a collapsed form does not hold the user back.
    setDirty(m_emailShown && m_tracker.isDirty());
    // A running sign-in counts as saving for the leave guard.
    setSaving(m_auth->state().isBusy());
}

// The flag and the guard change at once, and only the look lags behind. Code that needs to know
// whether the form is open must therefore read m_emailShown, not the widget's visibility, which
// stays true during a fade-out.
void LoginPage::toggleEmailForm()
{
    m_emailShown = !m_emailShown;
    m_toggle->setText(m_emailShown ? kHideEmailLabel : kShowEmailLabel);
    refreshGuard();
    // Stopping a fade midway does not emit finished, so its handler cannot strip the effect that
    // is installed next.
    if (m_formFade)
        m_formFade->stop();
    if (animationsDisabledBySystem()) {
        m_emailForm->setVisible(m_emailShown);
        return;
    }
    // The form takes ownership of the new effect and deletes any earlier one.
    auto *fade = new QGraphicsOpacityEffect(m_emailForm);
    m_emailForm->setGraphicsEffect(fade);
    auto *animation = new QVariantAnimation(this);
    m_formFade = animation;
    animation->setDuration(kCrossFadeMs);
    animation->setStartValue(m_emailShown ? 0.0 : 1.0);
    animation->setEndValue(m_emailShown ? 1.0 : 0.0);
    // The effect is the context object, so the connection ends with it and the lambda never writes
    // to a deleted effect.
    connect(animation, &QVariantAnimation::valueChanged, fade,
            [fade](const QVariant &value) { fade->setOpacity(value.toReal()); });
    // Hiding waits until the fade-out is over. The effect is removed in both directions, so a
    // settled form draws without it.
    connect(animation, &QVariantAnimation::finished, this, [this] {
        m_emailForm->setGraphicsEffect(nullptr);
        m_emailForm->setVisible(m_emailShown);
    });
    // The starting opacity is set before the form becomes visible; otherwise it could appear fully
    // opaque for a moment before fading in from 0.
    fade->setOpacity(animation->startValue().toReal());
    if (m_emailShown)
        m_emailForm->setVisible(true);
    // The animation deletes itself when it ends or is stopped, so each toggle creates a new one.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Enter in the password field gets here without passing the button, so disabling the button is not
// enough and the busy state is checked again. The m_emailShown check covers Enter pressed while
// the form is fading out.
void LoginPage::submitEmail()
{
    if (m_auth->state().isBusy() || !m_emailShown)
        return;
    if (!validateForm(m_emailForm))
        return;
    // Outer spaces are cut from the e-mail only; in a password they may be part of it.
    m_auth->add(AuthLoginSubmitted{m_email->text().trimmed(), m_password->text()});
}

// Opens the browser sign-in page on top of this one and resumes when it is popped. The provider is
// taken by value because a coroutine's reference parameters can dangle once it is suspended.
QCoro::Task<> LoginPage::signInWithBrowser(QString provider)
{
    AppRouter *router = AppRouter::of(this);
    if (!router || m_auth->state().isBusy())
        co_return;
    // This page can be destroyed while the other one is open, so the guard is checked before
    // m_auth is used again.
    const QPointer<LoginPage> self(this);
    const QString location = QStringLiteral("/auth/desktop?provider=") + provider;
    const QVariant result = co_await router->pushForResult(location);
    if (!self)
        co_return;
    // A cancelled sign-in pops with an invalid QVariant, which converts to an empty string, so no
    // event is sent and the user is simply back on this page.
    const QString token = result.toString();
    if (!token.isEmpty())
        m_auth->add(AuthAccessTokenReceived{token});
}

} // namespace kiru

#include "moc_login_page.cpp"
