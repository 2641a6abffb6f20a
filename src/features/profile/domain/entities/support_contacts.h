#pragma once

#include <QString>
#include <optional>

namespace kiru {

// What the web service names as the support contacts: texts are blank when
// it names none of that kind.
struct SupportContactsUpdate {
    QString email;
    QString phone;
    QString telegramUrl;
    std::optional<int> supportUserId;

    bool operator==(const SupportContactsUpdate &) const = default;
};

// The ways to reach the support team. The app ships with its own and takes
// over what the web service names when it answers.
struct SupportContacts {
    QString email;
    QString phone;
    QString telegramUrl;
    std::optional<int> supportUserId; // the support account in messages

    // The contacts the app ships with (the about page shows only these).
    static SupportContacts builtIn();
    // The Telegram handle shown under "Telegram", with its "@".
    static QString builtInTelegramHandle();

    // These contacts with what the web service named: a blank value keeps
    // the contact it would replace; a Telegram address is taken only when
    // it is https; the support account is always the named one.
    SupportContacts withUpdate(const SupportContactsUpdate &update) const;

    bool operator==(const SupportContacts &) const = default;
};

} // namespace kiru
