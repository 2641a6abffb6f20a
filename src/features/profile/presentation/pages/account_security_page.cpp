/*
 * Builds the password form, checks it and passes the change to the bloc, with a tile that leads on
 * to account deletion. Text changes in the fields run refreshGuard, which the dirty tracker
 * answers through isDirty(). On save the fields are validated and the current and new passwords go
 * to the bloc as one event. When the change has succeeded, onSaved() tells the user and empties
 * the form.
 */
#include "features/profile/presentation/pages/account_security_page.h"

#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/account_field_checks.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/snack_bar.h"
#include "features/profile/presentation/widgets/support_action_tile.h"

namespace kiru {

namespace {

// The shared settings keep the typed text as it is: no capitalisation and no autocorrection, since
// either would change a password unseen under the obscured display.
KiruTextField *passwordField(const QString &label, const QString &helper, char16_t icon, FieldValidator validator,
                             const QString &name)
{
    auto *field = new KiruTextField({.label = label,
                                     .helper = helper,
                                     .icon = icon,
                                     .required = true,
                                     .validator = std::move(validator),
                                     .textCapitalization = TextCapitalization::none,
                                     .obscureText = true,
                                     .autocorrect = false});
    field->setObjectName(name);
    return field;
}

} // namespace

// The base class takes the bloc as a general holder, and the cast gets its concrete type back. The
// cast is unchecked, so the type fetched from the locator and the type cast to must stay the same.
AccountSecurityPage::AccountSecurityPage(QWidget *parent)
    : AccountFormPage(QStringLiteral("Account security"),
                      {QStringLiteral("Change password"), Glyph::kUnlock, QStringLiteral("Updating…")},
                      appServices().get<AccountSecurityBloc>(), parent),
      m_bloc(std::static_pointer_cast<AccountSecurityBloc>(holder()))
{
    setObjectName(QStringLiteral("accountSecurityPage"));
    column()->addWidget(new FormHintBanner(QStringLiteral("Choose a password you do not use anywhere else. You stay "
                                                          "signed in on this device after changing it."),
                                           Glyph::kShield));

    m_current = passwordField(QStringLiteral("Current password"), QString(), Glyph::kLock, {},
                              QStringLiteral("currentPasswordField"));
    // White space counts: a password is sent exactly as typed.
    m_new = passwordField(QStringLiteral("New password"), QStringLiteral("At least 8 characters."), Glyph::kUnlock,
                          checkNewPassword, QStringLiteral("newPasswordField"));
    // The check reads m_new when it runs, so it compares with what the new password field holds at
    // that moment. The match is exact: "Secret12" and "Secret12 " with a trailing space do not
    // pass.
    m_confirm = passwordField(
        QStringLiteral("Confirm new password"), QString(), Glyph::kCheckCircle,
        [this](const QString &text) -> std::optional<QString> {
            if (text != m_new->text())
                return QStringLiteral("Passwords do not match");
            return std::nullopt;
        },
        QStringLiteral("confirmPasswordField"));
    column()->addWidget(new FormSectionCard(QStringLiteral("Change password"), std::nullopt, Glyph::kLock,
                                            {m_current, m_new, m_confirm}));
    column()->addSpacing(Spacing::kSm);

    m_delete = new SupportActionTile(Glyph::kTrash, QStringLiteral("Delete account"),
                                     QStringLiteral("Permanently remove your profile and sign-in"));
    m_delete->setObjectName(QStringLiteral("deleteAccountRow"));
    m_delete->setIconColor(AppColors::color(AppColors::kErrorRed));
    connect(m_delete, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/account/delete")); });
    column()->addWidget(m_delete);
    column()->addStretch();

    // The tracker is given the field pointers, which are null until the fields above have been
    // created, so this step has to follow them.
    m_dirty = FormDirtyTracker({m_current, m_new, m_confirm});
    for (KiruTextField *field : {m_current, m_new, m_confirm})
        connect(field, &KiruTextField::textChanged, this, &AccountSecurityPage::refreshGuard);
    refreshGuard();
}

bool AccountSecurityPage::isDirty() const
{
    return m_dirty.isDirty();
}

void AccountSecurityPage::save()
{
    if (!validateFields())
        return;
    // The confirmation stays on the page; it serves just to catch a typing slip before this point.
    m_bloc->add(AccountSecuritySubmitRequested{ChangePasswordParams{m_current->text(), m_new->text()}});
}

// Emptying the fields removes the passwords from the form and brings back the text it started
// with. The textChanged signals then run refreshGuard again.
void AccountSecurityPage::onSaved(const SubmitFormState &state)
{
    showSnackBar(this, state.successMessage.value_or(QStringLiteral("Password updated")));
    for (KiruTextField *field : {m_current, m_new, m_confirm})
        field->setText(QString());
}

} // namespace kiru

#include "moc_account_security_page.cpp"
