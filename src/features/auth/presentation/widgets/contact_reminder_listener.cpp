/*
 * Watches the signed-in user and opens the reminder at most once per listener. The first show and
 * later changes of the contact key both lead to consider(), which decides whether to ask and
 * queues showPromptWhenShown(). That step holds the question back while the widget is hidden, and
 * showEvent() queues it again.
 */
#include "features/auth/presentation/widgets/contact_reminder_listener.h"

#include <QBoxLayout>
#include <QTimer>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/widgets/app_navigation.h"
#include "features/auth/domain/entities/user_contact_details.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/widgets/contact_reminder_dialog.h"

namespace kiru {

ContactReminderListener::ContactReminderListener(QWidget *child, QWidget *parent)
    : QWidget(parent), m_child(child), m_auth(appServices().get<AuthBloc>())
{
    setObjectName(QStringLiteral("contactReminderListener"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);

    // The user known at construction is only the baseline for later changes; the first showEvent()
    // is what considers that user.
    m_lastKey = keyOf(m_auth->state().user);
    connect(m_auth.get(), &StateHolder::stateChanged, this, &ContactReminderListener::onAuthStateChanged);
}

ContactReminderListener::~ContactReminderListener()
{
    // The bloc is shared and may outlive this widget. Cutting the connection here, before the
    // members are destroyed, keeps a late signal from reaching a half-destroyed listener.
    disconnect(m_auth.get(), nullptr, this, nullptr);
}

ContactReminderListener::ContactKey ContactReminderListener::keyOf(const std::shared_ptr<const UserEntity> &user)
{
    if (!user)
        return {};
    return {user->userId, user->phone, user->email};
}

void ContactReminderListener::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_promptWaiting)
        QTimer::singleShot(0, this, &ContactReminderListener::showPromptWhenShown);
    // The exchange returns the old flag, so only the first show goes on to the check below.
    if (std::exchange(m_shownOnce, true))
        return;
    // After the shell's first frame.
    QTimer::singleShot(0, this, [this] {
        const AuthState &state = m_auth->state();
        if (state.isAuthenticated())
            consider(state.user);
    });
}

void ContactReminderListener::onAuthStateChanged()
{
    const AuthState &state = m_auth->state();
    ContactKey key = keyOf(state.user);
    // Changes that leave id, phone and e-mail alone end here. A state without a user has an empty
    // key, so a later sign-in counts as a change even for the same account.
    if (key == m_lastKey)
        return;
    m_lastKey = std::move(key);
    if (state.isAuthenticated())
        consider(state.user);
}

void ContactReminderListener::consider(const std::shared_ptr<const UserEntity> &user)
{
    if (m_dismissed || m_promptScheduled || !user || !needsContactReminder(*user))
        return;
    // Never cleared: one question for the life of the shell, whatever the answer.
    m_promptScheduled = true;
    QTimer::singleShot(0, this, &ContactReminderListener::showPromptWhenShown);
}

// Can be queued by both consider() and showEvent(), so a run after the question was asked has to
// do nothing.
void ContactReminderListener::showPromptWhenShown()
{
    // The shell may still be out of sight (behind the update check at start):
    // the question waits until it shows.
    if (m_promptShown)
        return;
    m_promptWaiting = !isVisible();
    if (m_promptWaiting)
        return;
    m_promptShown = true;
    showPrompt();
}

void ContactReminderListener::showPrompt()
{
    auto *dialog = new ContactReminderDialog(window());
    // The dialog deletes itself once control is back in the event loop; a dismissal sets no flag
    // and opens no page.
    connect(dialog, &QDialog::finished, this, [this, dialog](int answer) {
        dialog->deleteLater();
        if (answer == ContactReminderDialog::AskLater)
            m_dismissed = true;
        else if (answer == ContactReminderDialog::UpdateProfile)
            appPush(this, QStringLiteral("/profile/edit"));
    });
    dialog->open();
}

} // namespace kiru

#include "moc_contact_reminder_listener.cpp"
