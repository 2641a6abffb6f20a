#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "support/fake_pickers.h"
#include "support/whole_app_fixture.h"

namespace kiru::test {

// The signed-in user the fake service reports, with the flags the hub reads.
inline QJsonObject accountUserJson(bool isAuthor = false, bool canListRentals = false)
{
    return {{"user_id", 7},
            {"email", "reader@kirubooks.test"},
            {"full_name", "sample Reader"},
            {"phone", "0911223344"},
            {"location_city", "Adama"},
            {"location_area", "Kebele 03"},
            {"is_author", isAuthor},
            {"can_list_rental_books", canListRentals},
            {"needs_profile", false}};
}

// The whole app signed in as user 7 or a guest, with a fake image picker,
// for driving the account pages. Unread counts start at zero and the
// notification list empty.
struct AccountAppFixture : WholeAppFixture {
    explicit AccountAppFixture(bool signedIn, QJsonObject user = accountUserJson()) : meUser(std::move(user))
    {
        service.on(QStringLiteral("/api/me.php"), [this, signedIn](const HttpRequest &) {
            return HttpReply::json({{"success", signedIn}, {"user", meUser}}, signedIn ? 200 : 401);
        });
        service.reply(QStringLiteral("/api/logout.php"), {{"success", true}});
        service.on(QStringLiteral("/api/notifications.php"), [this](const HttpRequest &request) {
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("count"))
                return HttpReply::json(
                    {{"success", true}, {"notification_count", notificationCount}, {"message_count", messageCount}});
            return HttpReply::json({{"success", true}, {"notifications", QJsonArray()}});
        });
        start(signedIn, [this](ContainerConfig &config) { config.imagePicker = picker; });
    }

    QJsonObject meUser;
    int notificationCount = 0;
    int messageCount = 0;
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
};

} // namespace kiru::test
