/*
 * Builds one of two forms, chosen by whether a reset token is present, and sends its input to the
 * bloc as an event. The bloc's state then comes back through onStateChanged, which updates the
 * submit bar, the message box and the leave guard. Only the fields of the chosen form are created,
 * so the other field pointers stay null and code that uses them has to follow isResetMode. A state
 * that asks for the login page starts a single delayed exit.
 */
#include "features/auth/presentation/pages/forgot_password_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/account_field_checks.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/auth/presentation/states/forgot_password_bloc.h"
#include "features/auth/presentation/widgets/auth_field_options.h"
#include "features/auth/presentation/widgets/auth_page_layout.h"

namespace kiru {

// A missing token and an empty one both end up as an empty m_token, which selects the e-mail form.
// The token must be in place before the body runs, because isResetMode reads it for the titles,
// the button and the fields.
ForgotPasswordPage::ForgotPasswordPage(std::optional<QString> resetToken, QWidget *parent)
    : ConfirmPopScope(nullptr, parent), m_token(resetToken.value_or(QString())),
      m_bloc(appServices().get<ForgotPasswordBloc>())
{
    setObjectName(QStringLiteral("forgotPasswordPage"));
    auto *page = new QWidget(this);
    paintAsPageBackground(page, QStringLiteral("forgotPasswordBody"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *appBar =
        new KiruAppBar(isResetMode() ? QStringLiteral("Set new password") : QStringLiteral("Forgot password"), page);
    appBar->setShowsBack(true);
    outer->addWidget(appBar);
    // This creates the fields, m_form and the message box, so it has to come before the tracker
    // and the first onStateChanged below.
    outer->addWidget(buildBody(), 1);

    m_submitBar = new FormSubmitBar(
        isResetMode() ? QStringLiteral("Update password") : QStringLiteral("Send reset link"),
        isResetMode() ? Glyph::kUnlockAlt : Glyph::kPaperPlane, QStringLiteral("Please wait\u2026"),
        [this] { submit(); }, page);
    m_submitBar->setObjectName(QStringLiteral("forgotPasswordSubmitBar"));
    outer->addWidget(m_submitBar);
    setChild(page);

    // Reset mode yields the two password fields and the other mode only the e-mail field; the null
    // pointers are skipped.
    QList<QObject *> inputs;
    for (KiruTextField *field : {m_email, m_password, m_confirmation}) {
        if (field) {
            inputs.append(field);
            connect(field, &KiruTextField::textChanged, this, &ForgotPasswordPage::refreshGuard);
        }
    }
    m_tracker = FormDirtyTracker(inputs);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ForgotPasswordPage::onStateChanged);
    // The signal reports only later changes, so one direct call brings the widgets in line with
    // the state the bloc already has.
    onStateChanged();
}

// Disconnecting comes first, so that a state change caused by closing the bloc cannot call into a
// page that is being destroyed.
ForgotPasswordPage::~ForgotPasswordPage()
{
    disconnect(m_bloc.get(), nullptr, this, nullptr);
    m_bloc->close();
}

QWidget *ForgotPasswordPage::buildBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *scroll = centredScrollColumn(nullptr, 560, &column);
    // The widget that holds the column contains the input fields, and is what submit passes to
    // validateForm.
    m_form = column->parentWidget();
    const bool reset = isResetMode();
    column->addWidget(new FormHintBanner(
        reset ? QStringLiteral("Choose a new password for your account. You will be signed out of other devices.")
              : QStringLiteral("Enter your account email. If it exists, we will send reset instructions to it."),
        Glyph::kUnlockAlt));

    FormSectionCard *card = nullptr;
    if (reset) {
        KiruTextFieldOptions newPassword = newPasswordFieldOptions(QStringLiteral("New password"));
        newPassword.textInputAction = TextInputAction::next;
        m_password = new KiruTextField(std::move(newPassword));
        m_password->setObjectName(QStringLiteral("newPasswordField"));
        // The validator keeps the field, not its text, so it compares with what the first field
        // holds at the time of the check. With "abc1" above and "abc" here it returns the mismatch
        // message.
        const KiruTextField *password = m_password;
        m_confirmation = new KiruTextField({.label = QStringLiteral("Confirm password"),
                                            .icon = Glyph::kLock,
                                            .required = true,
                                            .validator = [password](const QString &text) -> std::optional<QString> {
                                                if (text != password->text())
                                                    return QStringLiteral("Passwords do not match");
                                                return std::nullopt;
                                            },
                                            .textCapitalization = TextCapitalization::none,
                                            .obscureText = true,
                                            .textInputAction = TextInputAction::done,
                                            .onFieldSubmitted = [this](const QString &) { submit(); },
                                            .autocorrect = false});
        m_confirmation->setObjectName(QStringLiteral("confirmPasswordField"));
        card = new FormSectionCard(QStringLiteral("New password"), std::nullopt, Glyph::kLock,
                                   {m_password, m_confirmation});
    } else {
        KiruTextFieldOptions email = emailFieldOptions(QStringLiteral("Email"), checkEmail);
        email.required = true;
        email.textInputAction = TextInputAction::done;
        email.onFieldSubmitted = [this](const QString &) { submit(); };
        m_email = new KiruTextField(std::move(email));
        m_email->setObjectName(QStringLiteral("resetEmailField"));
        card = new FormSectionCard(QStringLiteral("Account email"), std::nullopt, Glyph::kEnvelope, {m_email});
    }
    column->addWidget(card);

    // What the web service answered, success or not, in one information box.
    m_messageBox = borderedBox(nullptr, QStringLiteral("resetMessageBox"), 12);
    // The selector names the object because QLabel is itself a QFrame: a bare QFrame rule would
    // also draw the border and background around the icon and the text inside.
    m_messageBox->setStyleSheet(QStringLiteral("QFrame#resetMessageBox { background: %1; border: 1px solid %2;"
                                               " border-radius: 12px; }")
                                    .arg(AppColors::withOpacity(AppColors::kNavy, 0.06).name(QColor::HexArgb),
                                         AppColors::withOpacity(AppColors::kNavy, 0.2).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(m_messageBox);
    row->setContentsMargins(14, Spacing::kMd, 14, Spacing::kMd);
    row->setSpacing(10);
    auto *icon = new QLabel(m_messageBox);
    icon->setPixmap(AppIcons::glyphPixmap(Glyph::kInfoCircle, 18, AppColors::color(AppColors::kNavy)));
    row->addWidget(icon, 0, Qt::AlignTop);
    m_message = new QLabel(m_messageBox);
    m_message->setObjectName(QStringLiteral("resetMessage"));
    // The message comes from the bloc's state, so it is shown literally, without reading markup in
    // it.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    applyTextStyle(m_message, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kNavy)));
    row->addWidget(m_message, 1);
    column->addWidget(m_messageBox);
    column->addStretch(1);
    return scroll;
}

// Both the submit bar and the Enter key in the last field lead here. The Saving check keeps a
// second press from sending the request again while the first is under way.
void ForgotPasswordPage::submit()
{
    if (m_bloc->state().status == ForgotPasswordStatus::Saving)
        return;
    if (!validateForm(m_form))
        return;
    if (isResetMode())
        m_bloc->add(ResetPasswordSubmitted{m_token, m_password->text(), m_confirmation->text()});
    else
        m_bloc->add(ForgotPasswordEmailSubmitted{m_email->text().trimmed()});
}

// Reads the whole state each time instead of what changed, so it can be called at any moment, as
// the constructor does.
void ForgotPasswordPage::onStateChanged()
{
    const ForgotPasswordState &state = m_bloc->state();
    m_submitBar->setBusy(state.status == ForgotPasswordStatus::Saving);
    m_messageBox->setVisible(state.message.has_value());
    m_message->setText(state.message.value_or(QString()));
    refreshGuard();
    // The exchange returns the old flag and sets it in one step, so further state changes that
    // still ask for the login page do not start a second timer. Having the page as its context,
    // the timer is dropped if the page is destroyed within the 800 ms.
    if (state.navigateToLogin && !std::exchange(m_leaving, true)) {
        QTimer::singleShot(kBackToLoginDelayMs, this, [this] {
            // A user who left meanwhile stays where they went.
            if (isVisible())
                appLeaveTo(this, QStringLiteral("/login"));
        });
    }
}

// Called for text edits as well as state changes, since the dirty flag depends on the first and
// the saving flag on the second.
void ForgotPasswordPage::refreshGuard()
{
    setDirty(m_tracker.isDirty());
    setSaving(m_bloc->state().status == ForgotPasswordStatus::Saving);
}

} // namespace kiru

#include "moc_forgot_password_page.cpp"
