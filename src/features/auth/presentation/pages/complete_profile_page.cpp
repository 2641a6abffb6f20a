/*
 * Asks a signed-in user for a phone number and an e-mail address and stores them on the account.
 * The constructor builds the card, fills it from the current user and takes that as the unedited
 * baseline. Saving validates the form, waits for the repository, then resets the baseline and asks
 * the auth bloc to check the session again. The dirty and saving flags are passed to the base
 * class on each change. Signing out goes through the bloc too, and its state change is what leaves
 * the page.
 */
#include "features/auth/presentation/pages/complete_profile_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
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
#include "core/widgets/forms/account_field_checks.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/auth/domain/entities/user_contact_details.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field_options.h"
#include "features/auth/presentation/widgets/auth_header_band.h"
#include "features/auth/presentation/widgets/auth_page_layout.h"

namespace kiru {

namespace {

// A check that speaks only while `checking` is set, so a field shows its
// error after a submission, not while the user types.
FieldValidator onSubmission(FieldValidator check, std::shared_ptr<bool> checking)
{
    // The flag is read at each call, not when the validator is made, so save() can switch both
    // fields' checks on together. Each closure holds a share of it, so it lives as long as the
    // field keeps the validator.
    return [check = std::move(check), checking = std::move(checking)](const QString &text) {
        return *checking ? check(text) : std::nullopt;
    };
}

} // namespace

CompleteProfilePage::CompleteProfilePage(QWidget *parent)
    : ConfirmPopScope(nullptr, parent), m_auth(appServices().get<AuthBloc>())
{
    setObjectName(QStringLiteral("completeProfilePage"));
    auto *page = new QWidget(this);
    paintAsPageBackground(page, QStringLiteral("completeProfileBody"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = nullptr;
    // Sets `column` through its last argument, so it has to run before anything is added there.
    outer->addWidget(centredScrollColumn(page, 520, &column));
    column->addStretch(1);
    // Creates the fields, the error label and the buttons that the rest of the constructor and
    // save() use.
    column->addWidget(buildCard());
    column->addStretch(1);
    setChild(page);

    // The user as signed in now; a placeholder address is no address.
    if (const std::shared_ptr<const UserEntity> user = m_auth->state().user) {
        m_phone->setText(user->phone.value_or(QString()));
        m_email->setText(isRealEmail(user->email) ? user->email : QString());
    }
    // Taken after the prefill, so the account's own values do not count as edits. The signals are
    // connected later still, which is why the guard is refreshed by hand at the end.
    m_tracker = FormDirtyTracker({m_phone, m_email});
    m_tracker.snapshot();
    connect(m_phone, &KiruTextField::textChanged, this, &CompleteProfilePage::refreshGuard);
    connect(m_email, &KiruTextField::textChanged, this, &CompleteProfilePage::refreshGuard);
    // Signed out ("Sign out instead", or the session ended): nothing here can
    // be saved any more, and the router lets a signed-out user stay.
    connect(m_auth.get(), &StateHolder::stateChanged, this, [this] {
        if (isVisible() && m_auth->state().status == AuthStatus::Unauthenticated)
            appLeaveTo(this, QStringLiteral("/login"));
    });
    refreshGuard();
}

CompleteProfilePage::~CompleteProfilePage()
{
    // QObject's own destructor would cut this connection only after m_auth and the other members
    // are gone; cutting it here keeps the handler from running on a half-destroyed page.
    disconnect(m_auth.get(), nullptr, this, nullptr);
}

QWidget *CompleteProfilePage::buildCard()
{
    auto *card = borderedBox(nullptr, QStringLiteral("completeProfileCard"), 20);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *band = new AuthHeaderBand(QStringLiteral("One last step"),
                                    QStringLiteral("Telegram does not share an email address. Add your phone and "
                                                   "email so orders, messages and receipts actually reach you."),
                                    nullptr, card);
    // One less than the card's 20, to match the margin of 1 around the band.
    band->setCornerRadius(19, true);
    layout->addWidget(band);

    m_form = new QWidget(card);
    m_form->setObjectName(QStringLiteral("completeProfileForm"));
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(Spacing::k2xl, Spacing::kXl, Spacing::k2xl, Spacing::kXl);
    column->setSpacing(14);
    layout->addWidget(m_form);

    m_error = new QLabel(m_form);
    m_error->setObjectName(QStringLiteral("completeProfileError"));
    // Failure messages are shown literally, never read as markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(Spacing::kMd, 10, Spacing::kMd, 10);
    // HexArgb keeps the 8% opacity in the colour string; the default name() format drops alpha and
    // would give solid red.
    m_error->setStyleSheet(QStringLiteral("QLabel#completeProfileError { background: %1; border-radius: 10px; }")
                               .arg(AppColors::withOpacity(AppColors::kErrorRed, 0.08).name(QColor::HexArgb)));
    applyTextStyle(m_error, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kErrorRed)));
    m_error->hide();
    column->addWidget(m_error);

    m_phone = new KiruTextField({.label = QStringLiteral("Phone number"),
                                 .hint = QStringLiteral("09\u2026 or +2519\u2026"),
                                 .helper = QStringLiteral("Buyers and sellers use this to reach you."),
                                 .icon = Glyph::kMobile,
                                 .keyboardType = KeyboardType::phone,
                                 .validator = onSubmission(checkContactPhone, m_checking),
                                 .textInputAction = TextInputAction::next},
                                m_form);
    m_phone->setObjectName(QStringLiteral("completePhoneField"));
    column->addWidget(m_phone);
    KiruTextFieldOptions email =
        emailFieldOptions(QStringLiteral("Email address"), onSubmission(checkContactEmail, m_checking));
    email.hint = QStringLiteral("you@example.com");
    email.helper = QStringLiteral("Order updates and password resets go here.");
    email.textInputAction = TextInputAction::done;
    // The returned task can be dropped: a QCoro coroutine starts at once and runs on without its
    // handle.
    email.onFieldSubmitted = [this](const QString &) { save(); };
    m_email = new KiruTextField(std::move(email), m_form);
    m_email->setObjectName(QStringLiteral("completeEmailField"));
    column->addWidget(m_email);

    m_save = new CustomButton(QStringLiteral("Save and continue"), false, m_form);
    m_save->setObjectName(QStringLiteral("saveProfileButton"));
    column->addSpacing(Spacing::kXs);
    column->addWidget(m_save);
    m_signOut = authButton(QStringLiteral("Sign out instead"), "text", QStringLiteral("signOutInsteadButton"), m_form);
    column->addWidget(m_signOut);

    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_signOut, &QPushButton::clicked, this, [this] { m_auth->add(AuthLogoutRequested{}); });
    return card;
}

QCoro::Task<> CompleteProfilePage::save()
{
    // Pressing Enter in the e-mail field can call this again while a request is under way; the
    // second call ends here.
    if (m_saving)
        co_return;
    *m_checking = true;
    // The checks are on for this synchronous call only, and the flag is cleared before either
    // outcome is handled.
    const bool valid = validateForm(m_form);
    *m_checking = false;
    if (!valid)
        co_return;
    setSavingState(true);
    showError(QString());

    // The page may be destroyed during the wait. This pointer and the repository share live in the
    // coroutine, so both outlast it; no member may be touched after the wait until `self` is
    // tested.
    const QPointer<CompleteProfilePage> self(this);
    const std::shared_ptr<AuthRepository> repository = appServices().get<AuthRepository>();
    const QString email = m_email->text().trimmed();
    const QString phone = m_phone->text().trimmed();
    const Result<UserEntity> result = co_await repository->completeProfile(email, phone);
    if (!self)
        co_return;
    // Comes before the result is examined, so a failure also gives the buttons back. The baseline
    // stays as it was then, and the edits still count as unsaved.
    setSavingState(false);
    if (result.isLeft()) {
        showError(result.left().message);
        co_return;
    }
    // Saved: what is in the fields now is what the account holds.
    m_tracker.snapshot();
    // Taking a snapshot changes no text and so sends no signal; without this call the guard would
    // still hold the dirty flag from before. It precedes the session check, so a state change that
    // follows finds nothing unsaved.
    refreshGuard();
    m_auth->add(AuthCheckRequested{});
}

void CompleteProfilePage::setSavingState(bool saving)
{
    // Set first, because refreshGuard() reads it at the end.
    m_saving = saving;
    m_save->setLoading(saving);
    m_signOut->setEnabled(!saving);
    refreshGuard();
}

void CompleteProfilePage::showError(const QString &text)
{
    // An empty text hides the label, which is how save() clears an earlier error.
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void CompleteProfilePage::refreshGuard()
{
    setDirty(m_tracker.isDirty());
    setSaving(m_saving);
}

} // namespace kiru

#include "moc_complete_profile_page.cpp"
