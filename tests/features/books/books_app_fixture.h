#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "support/whole_app_fixture.h"

namespace kiru::test {

// The whole app signed in as user 7 or a guest, for driving the
// marketplace's pages.
struct BooksAppFixture : WholeAppFixture {
    explicit BooksAppFixture(bool signedIn)
    {
        service.on(QStringLiteral("/api/me.php"), [signedIn](const HttpRequest &) {
            return HttpReply::json({{"success", signedIn},
                                    {"user", QJsonObject{{"user_id", 7},
                                                         {"email", "reader@kirubooks.test"},
                                                         {"full_name", "Sample Reader"},
                                                         {"needs_profile", false}}}},
                                   signedIn ? 200 : 401);
        });
        service.reply(QStringLiteral("/api/notifications.php"), {{"success", true}, {"notifications", QJsonArray()}});
        start(signedIn);
    }
};

} // namespace kiru::test
