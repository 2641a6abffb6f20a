/*
 * Adds two buttons to a card dialog whose title and text are constants of the listener that opens
 * it. Each button ends the dialog through done() with its own answer, which the listener receives
 * from the finished signal.
 */
#include "features/auth/presentation/widgets/contact_reminder_dialog.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>

#include "features/auth/presentation/widgets/auth_page_layout.h"
#include "features/auth/presentation/widgets/contact_reminder_listener.h"

namespace kiru {

ContactReminderDialog::ContactReminderDialog(QWidget *window)
    : CardDialog(window, QString::fromLatin1(ContactReminderListener::kTitle),
                 QString::fromLatin1(ContactReminderListener::kMessage), 420)
{
    setObjectName(QStringLiteral("contactReminderDialog"));
    auto *later = authButton(QStringLiteral("Ask me later"), "text", QStringLiteral("askLaterButton"), card());
    auto *update =
        authButton(QStringLiteral("Update profile"), "primary", QStringLiteral("updateProfileButton"), card());
    later->setMinimumHeight(40);
    update->setMinimumHeight(40);
    buttonRow()->addWidget(later);
    buttonRow()->addWidget(update);

    // The button answers 2 and 3 stay clear of QDialog::Accepted (1), while Dismissed shares the 0
    // of QDialog::Rejected.
    connect(later, &QPushButton::clicked, this, [this] { done(AskLater); });
    connect(update, &QPushButton::clicked, this, [this] { done(UpdateProfile); });
    // As the default button with the initial focus, this is the one the Enter key presses.
    update->setDefault(true);
    update->setFocus();
}

} // namespace kiru

#include "moc_contact_reminder_dialog.cpp"
