/*
 * Builds the account form and turns it into one registration event for the shared AuthBloc.
 * buildForm and termsRow create the inputs first; the constructor then ties them to refreshGuard
 * and the sign-in state to onAuthStateChanged. submit checks the input and adds the event, and the
 * answer comes back only as a state change, which drives the spinner, the move to "/home" or the
 * error message. refreshGuard keeps the dirty and saving flags in step with the form and the
 * state.
 */
#include "features/auth/presentation/pages/register_page.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/website_desktop_footer.h"
#include "core/widgets/forms/account_field_checks.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field_options.h"
#include "features/auth/presentation/widgets/auth_page_layout.h"
#include "features/auth/presentation/widgets/password_visibility_toggle.h"

namespace kiru {

namespace {

// The box gets no visible text here: the adult box is given its own, while the terms box stays
// bare beside a label with links. The accessible name gives a screen reader the sentence in both
// cases.
QCheckBox *consentBox(const QString &accessibleName, const QString &objectName, QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    box->setCursor(Qt::PointingHandCursor);
    applyTextStyle(box, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kInk)));
    return box;
}

} // namespace

// The base gets a null child because the page does not exist yet; setChild hands it over once it
// is filled. buildForm has to run before the tracker and the connections, which use the widget
// pointers it sets.
RegisterPage::RegisterPage(QWidget *parent) : ConfirmPopScope(nullptr, parent), m_auth(appServices().get<AuthBloc>())
{
    setObjectName(QStringLiteral("registerPage"));
    auto *page = new QWidget(this);
    paintAsPageBackground(page, QStringLiteral("registerPageBody"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *appBar = new KiruAppBar(QStringLiteral("Create account"), page);
    appBar->setShowsBack(true);
    outer->addWidget(appBar);
    QVBoxLayout *column = nullptr;
    // `column` is null until this call fills it in through the last argument.
    outer->addWidget(centredScrollColumn(page, 560, &column), 1);
    m_form = buildForm();
    column->addWidget(m_form);
    column->addStretch(1);
    column->addWidget(new LegalFooterLinks(page));
    setChild(page);

    m_tracker = FormDirtyTracker({m_fullName, m_email, m_phone, m_password});
    for (KiruTextField *field : {m_fullName, m_email, m_phone, m_password})
        connect(field, &KiruTextField::textChanged, this, &RegisterPage::refreshGuard);
    connect(m_adult, &QCheckBox::toggled, this, &RegisterPage::refreshGuard);
    connect(m_terms, &QCheckBox::toggled, this, &RegisterPage::refreshGuard);
    connect(m_auth.get(), &StateHolder::stateChanged, this, &RegisterPage::onAuthStateChanged);
    // Takes over the present state at once, since a sign-in may already be running when the page
    // is built. The page is not visible yet, so this call sets the spinner and the flags but
    // neither navigates nor shows a message.
    onAuthStateChanged();
}

// AuthBloc is shared and can outlive the page. The QObject base would cut the connection too, but
// only after the members of this class are gone; cutting it here keeps a state change from
// reaching onAuthStateChanged in between.
RegisterPage::~RegisterPage()
{
    disconnect(m_auth.get(), nullptr, this, nullptr);
}

// Sets the pointers to all the inputs, m_terms through termsRow, and returns the form without a
// parent; the layout in the constructor adopts it.
QWidget *RegisterPage::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("registerForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kMd);
    column->addWidget(new FormHintBanner(QStringLiteral("One free account covers buying, selling, renting, exchanges "
                                                        "and the community. No subscription needed."),
                                         Glyph::kUserPlus, QColor(), form));

    m_fullName = new KiruTextField({.label = QStringLiteral("Full name"),
                                    .icon = Glyph::kUser,
                                    .required = true,
                                    .validator = checkFullName,
                                    .textCapitalization = TextCapitalization::words,
                                    .textInputAction = TextInputAction::next});
    m_fullName->setObjectName(QStringLiteral("registerFullNameField"));
    KiruTextFieldOptions email = emailFieldOptions(QStringLiteral("Email"), checkEmail);
    email.helper = QStringLiteral("Used for sign-in and order receipts.");
    email.required = true;
    email.textInputAction = TextInputAction::next;
    m_email = new KiruTextField(std::move(email));
    m_email->setObjectName(QStringLiteral("registerEmailField"));
    m_phone = new KiruTextField({.label = QStringLiteral("Phone number"),
                                 .helper = QStringLiteral("Ethiopian mobile \u2014 09XXXXXXXX or 07XXXXXXXX"),
                                 .icon = Glyph::kMobile,
                                 .required = true,
                                 .keyboardType = KeyboardType::phone,
                                 .validator = checkMobilePhone,
                                 .textInputAction = TextInputAction::next});
    m_phone->setObjectName(QStringLiteral("registerPhoneField"));
    column->addWidget(new FormSectionCard(QStringLiteral("Your details"), std::nullopt, Glyph::kIdBadge,
                                          {m_fullName, m_email, m_phone}));

    // The toggle goes into the options before the field exists, and bind needs the line edit of
    // the finished field, so the order is toggle, field, bind.
    auto *eye = new PasswordVisibilityToggle;
    KiruTextFieldOptions password = newPasswordFieldOptions(QStringLiteral("Password"));
    password.suffix = eye;
    password.textInputAction = TextInputAction::done;
    password.onFieldSubmitted = [this](const QString &) { submit(); };
    m_password = new KiruTextField(std::move(password));
    m_password->setObjectName(QStringLiteral("registerPasswordField"));
    eye->bind(m_password->lineEdit());
    column->addWidget(new FormSectionCard(QStringLiteral("Password"), std::nullopt, Glyph::kLock, {m_password}));

    const QString adultText = QStringLiteral("I confirm I am 18 years of age or older");
    m_adult = consentBox(adultText, QStringLiteral("adultConfirmBox"), form);
    m_adult->setText(adultText);
    column->addWidget(m_adult);
    column->addWidget(termsRow(form));

    m_submit = new CustomButton(QStringLiteral("Create account"), false, form);
    m_submit->setObjectName(QStringLiteral("createAccountSubmit"));
    column->addSpacing(6);
    column->addWidget(m_submit);
    auto *signIn = authButton(QStringLiteral("Already have an account? Sign in"), "text",
                              QStringLiteral("haveAccountButton"), form);
    column->addWidget(signIn);

    connect(m_submit, &QPushButton::clicked, this, &RegisterPage::submit);
    connect(signIn, &QPushButton::clicked, this, [this] { appGo(this, QStringLiteral("/login")); });
    return form;
}

QWidget *RegisterPage::termsRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("termsRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_terms =
        consentBox(QStringLiteral("I agree to the Terms and Privacy Policy"), QStringLiteral("termsAcceptBox"), row);
    layout->addWidget(m_terms);

    // Our own fixed text with two links, so rich text is safe here.
    const QString linkStyle = QStringLiteral("color:%1; font-weight:600; text-decoration:underline;")
                                  .arg(AppColors::color(AppColors::kNavy).name());
    // QString::arg puts the style into both %1 places in one call. The words sit in a label of
    // their own because a check box shows no links, so a click on them does not tick the box.
    auto *text = new QLabel(QStringLiteral("I agree to the <a href=\"/terms\" style=\"%1\">Terms</a> and "
                                           "<a href=\"/privacy\" style=\"%1\">Privacy Policy</a>")
                                .arg(linkStyle),
                            row);
    text->setObjectName(QStringLiteral("termsText"));
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    text->setWordWrap(true);
    applyTextStyle(text, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kInk)));
    layout->addWidget(text, 1);
    // The label passes on the href as written, so the Terms link pushes "/terms".
    connect(text, &QLabel::linkActivated, this, [this](const QString &location) { appPush(this, location); });
    return row;
}

// The checks stop at the first that fails: running action, text fields, tick boxes. Any loading
// action stops it, not just a registration. Name and e-mail lose their outer spaces and the phone
// number goes through phoneDigits, but the password is sent as typed, since spaces may belong to
// it.
void RegisterPage::submit()
{
    if (m_auth->state().isBusy())
        return;
    if (!validateForm(m_form))
        return;
    if (!m_adult->isChecked() || !m_terms->isChecked()) {
        // One box is marked at a time, the age box first: with both unticked it is m_adult, and
        // m_terms is marked only once m_adult is ticked.
        refuseField(m_adult->isChecked() ? m_terms : m_adult, QString::fromLatin1(kTickReminder), 4000);
        return;
    }
    // The city is not asked: the registration sends the default one.
    m_auth->add(AuthRegisterSubmitted{m_fullName->text().trimmed(), m_email->text().trimmed(),
                                      phoneDigits(m_phone->text()), m_password->text()});
}

// Runs for every change of the shared state, whichever page caused it. The button spins only for a
// Register action; other loading actions leave it still, though refreshGuard marks the page as
// saving.
void RegisterPage::onAuthStateChanged()
{
    const AuthState &state = m_auth->state();
    m_submit->setLoading(state.status == AuthStatus::Loading && state.loadingAction == AuthLoadingAction::Register);
    refreshGuard();
    // A hidden page stops here, so it does not navigate or show a message for a sign-in made on
    // another page.
    if (!isVisible())
        return;
    if (state.isAuthenticated())
        appLeaveTo(this, QStringLiteral("/home"));
    else if (state.status == AuthStatus::Failure && state.errorMessage)
        showSnackBar(this, *state.errorMessage);
}

void RegisterPage::refreshGuard()
{
    // The tracker is given only the four text fields, so the boxes are added by hand: empty fields
    // with one box ticked still count as dirty.
    setDirty(m_tracker.isDirty() || m_adult->isChecked() || m_terms->isChecked());
    setSaving(m_auth->state().isBusy());
}

} // namespace kiru

#include "moc_register_page.cpp"
