#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

#include "support/whole_app_fixture.h"

namespace kiru::test {

// The whole app signed in as user 7 or a guest, for driving the
// marketplace's pages. `profile` adds members to the user record (a city,
// say); `configure` changes the container's configuration (fake pickers).
struct BooksAppFixture : WholeAppFixture {
    explicit BooksAppFixture(bool signedIn, const QJsonObject &profile = {},
                             const std::function<void(ContainerConfig &)> &configure = {})
    {
        QJsonObject user{{"user_id", 7},
                         {"email", "reader@kirubooks.test"},
                         {"full_name", "Sample Reader"},
                         {"needs_profile", false}};
        for (auto it = profile.begin(); it != profile.end(); ++it)
            user.insert(it.key(), it.value());
        service.on(QStringLiteral("/api/me.php"), [signedIn, user](const HttpRequest &) {
            return HttpReply::json({{"success", signedIn}, {"user", user}}, signedIn ? 200 : 401);
        });
        service.reply(QStringLiteral("/api/notifications.php"), {{"success", true}, {"notifications", QJsonArray()}});
        start(signedIn, configure);
    }
};

} // namespace kiru::test
