#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace kiru {

class AuthBloc;
struct UserEntity;

// Wraps the main shell and, once for as long as the shell stays, asks a
// signed-in user whose account lacks a phone number or a real e-mail
// address to update the profile. Accounts that still need profile
// completion are left to the completion page.
class ContactReminderListener : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kTitle = "Add your contact details";
    static constexpr const char *kMessage =
        "Buyers and sellers need your email and phone to reach you on the marketplace.";

    explicit ContactReminderListener(QWidget *child, QWidget *parent = nullptr);
    ~ContactReminderListener() override;

    QWidget *child() const { return m_child; }
    bool promptScheduled() const { return m_promptScheduled; }
    bool dismissed() const { return m_dismissed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The parts of the user whose change makes the listener look again.
    struct ContactKey {
        std::optional<int> userId;
        std::optional<QString> phone;
        std::optional<QString> email;
        bool operator==(const ContactKey &) const = default;
    };
    static ContactKey keyOf(const std::shared_ptr<const UserEntity> &user);

    void onAuthStateChanged();
    void consider(const std::shared_ptr<const UserEntity> &user);
    void showPromptWhenShown();
    void showPrompt();

    QWidget *m_child = nullptr;
    std::shared_ptr<AuthBloc> m_auth;
    ContactKey m_lastKey;
    bool m_shownOnce = false;
    bool m_promptScheduled = false;
    bool m_promptWaiting = false;
    bool m_promptShown = false;
    bool m_dismissed = false;
};

} // namespace kiru
