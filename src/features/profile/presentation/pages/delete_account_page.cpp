/*
 * Carries out account deletion behind two confirmations: a typed word and a dialog. Both the
 * button and the field's submit action enter submit(), a coroutine that asks, calls the repository
 * and then signs the user out. Two flags, m_asking for the open dialog and m_busy for the running
 * request, stop a second pass from starting. The pop guard is told about unsaved text and the
 * running request through refreshGuard(). The page can be destroyed during either wait, so
 * submit() checks for that before it touches a member again.
 */
#include "features/profile/presentation/pages/delete_account_page.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/confirm_dialog.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/profile/domain/entities/support_contacts.h"

namespace kiru {

namespace {

ConfirmDialogOptions deletionQuestion()
{
    ConfirmDialogOptions options;
    options.objectName = QStringLiteral("deleteAccountDialog");
    options.title = QStringLiteral("Delete your account?");
    options.message = QStringLiteral("This permanently removes your profile, messages, and sign-in. Listings and "
                                     "orders may stay as anonymised records for tax and dispute records. You cannot "
                                     "undo this.");
    options.cancelLabel = QStringLiteral("Cancel");
    options.cancelObjectName = QStringLiteral("cancelButton");
    options.confirmLabel = QStringLiteral("Delete account");
    options.destructive = true;
    return options;
}

} // namespace

// Accepts the word in any letter case and with white space around it: " delete " becomes "DELETE"
// and passes, while "DELETED" or an empty text gets the message. QString::toUpper() does not
// depend on the user's locale, so a dotted i elsewhere cannot alter the outcome.
std::optional<QString> DeleteAccountPage::checkConfirmation(const QString &text)
{
    if (text.trimmed().toUpper() != QLatin1String("DELETE"))
        return QStringLiteral("Type DELETE to continue");
    return std::nullopt;
}

DeleteAccountPage::DeleteAccountPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Delete account"), parent), m_repository(appServices().get<AuthRepository>())
{
    setObjectName(QStringLiteral("deleteAccountPage"));
    ScrollColumn list = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), 16, 16, 8));
    list.scroll->setObjectName(QStringLiteral("deleteAccountScroll"));
    QVBoxLayout *column = list.column;

    column->addWidget(new FormHintBanner(QStringLiteral("Deleting your account is permanent. Type DELETE below to "
                                                        "confirm. If you only want to sign out, use Log out on your "
                                                        "profile instead."),
                                         Glyph::kWarning));
    m_field = new KiruTextField({.label = QStringLiteral("Type DELETE"),
                                 .required = true,
                                 .validator = &DeleteAccountPage::checkConfirmation,
                                 .textCapitalization = TextCapitalization::characters,
                                 .onFieldSubmitted = [this](const QString &) { submit(); }});
    m_field->setObjectName(QStringLiteral("deleteConfirmationField"));
    column->addWidget(new FormSectionCard(QStringLiteral("Confirm deletion"), std::nullopt, Glyph::kTrash, {m_field}));

    m_button = new CustomButton(QStringLiteral("Delete my account"));
    m_button->setObjectName(QStringLiteral("deleteAccountButton"));
    connect(m_button, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(m_button);
    column->addSpacing(Spacing::kMd);

    auto *note = new QLabel(QStringLiteral("Questions? Email ") + SupportContacts::builtIn().email +
                            QStringLiteral(" with the subject Data Deletion Request."));
    note->setObjectName(QStringLiteral("deleteAccountNote"));
    // Plain text keeps the label from reading the joined contact address as markup.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    applyTextStyle(note, bodyStyle(12.5, QFont::Normal, AppColors::color(AppColors::kGrey)).withLineHeight(1.4));
    column->addWidget(note);
    column->addStretch();

    // refreshGuard() uses m_guard and m_dirty without a null check, so both are set up before the
    // field's signal is connected to it.
    m_guard = new ConfirmPopScope(list.scroll);
    setBody(m_guard);
    m_dirty = FormDirtyTracker({m_field});
    connect(m_field, &KiruTextField::textChanged, this, &DeleteAccountPage::refreshGuard);
}

void DeleteAccountPage::refreshGuard()
{
    m_guard->setDirty(m_dirty.isDirty());
    m_guard->setSaving(m_busy);
}

// m_busy is set first because refreshGuard() reads it to tell the guard whether a request is
// running.
void DeleteAccountPage::setBusy(bool busy)
{
    m_busy = busy;
    m_button->setLoading(busy);
    refreshGuard();
}

QCoro::Task<> DeleteAccountPage::submit()
{
    // m_asking covers the time the dialog is open and m_busy the time the request runs, so a
    // second click or submit in either ends here.
    if (!m_field->validate() || m_busy || m_asking)
        co_return;
    const QPointer<DeleteAccountPage> self(this);
    m_asking = true;
    const bool confirmed = co_await askToConfirm(this, deletionQuestion());
    if (!self)
        co_return;
    // Cleared before the answer is looked at, so that a user who cancels can ask again.
    m_asking = false;
    if (!confirmed)
        co_return;

    setBusy(true);
    // The local copy keeps the repository alive for the whole call, even if the page and its own
    // pointer go away meanwhile.
    const std::shared_ptr<AuthRepository> repository = m_repository;
    const QString word = m_field->text().trimmed();
    const Result<QString> result = co_await repository->deleteAccount(word);
    if (!self)
        co_return;
    // Ends the busy state for both outcomes; after a failure the typed word is still there and the
    // user can try again.
    setBusy(false);
    if (result.isLeft()) {
        showSnackBar(this, result.left().message);
        co_return;
    }
    // The repository has forgotten the token; the sign-out ends the rest of
    // the session (the unread badge stops) and the router leaves this page.
    appServices().get<AuthBloc>()->add(AuthLogoutRequested{});
    // The window is looked up before leaving, because the page may no longer belong to it
    // afterwards. The message is shown on the window so that it does not depend on this page.
    QWidget *window = this->window();
    appLeaveTo(this, QStringLiteral("/login"));
    showSnackBar(window, QStringLiteral("Your account has been deleted."), 4000);
}

} // namespace kiru

#include "moc_delete_account_page.cpp"
