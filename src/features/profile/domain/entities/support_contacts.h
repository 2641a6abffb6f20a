#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace kiru {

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

    // These contacts with a support-contact reply applied: nothing changes
    // unless `success` is true; a blank value keeps the contact it would
    // replace; a Telegram address is taken only when it is https.
    SupportContacts withReply(const QJsonObject &reply) const;

    bool operator==(const SupportContacts &) const = default;
};

// The support account's user id of a support-contact reply, an integer or
// the text of one; the chat reads it too, whatever `success` says.
std::optional<int> supportUserIdOf(const QJsonObject &reply);

} // namespace kiru
