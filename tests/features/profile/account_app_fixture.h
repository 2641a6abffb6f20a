#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <memory>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/fake_pickers.h"
#include "support/fake_web_service.h"
#include "support/test_container.h"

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

// The whole app on a fake web service, signed in as user 7 or a guest, at
// 1280 x 800, with a fake image picker, for driving the account pages as a
// user would. Unread counts start at zero and the notification list empty.
struct AccountAppFixture {
    explicit AccountAppFixture(bool signedIn, QJsonObject user = accountUserJson())
    {
        service.on(QStringLiteral("/api/me.php"), [this, signedIn](const HttpRequest &) {
            return HttpReply::json({{"success", signedIn}, {"user", meUser}}, signedIn ? 200 : 401);
        });
        meUser = std::move(user);
        service.reply(QStringLiteral("/api/logout.php"), {{"success", true}});
        service.on(QStringLiteral("/api/notifications.php"), [this](const HttpRequest &request) {
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("count"))
                return HttpReply::json(
                    {{"success", true}, {"notification_count", notificationCount}, {"message_count", messageCount}});
            return HttpReply::json({{"success", true}, {"notifications", QJsonArray()}});
        });
        container = std::make_unique<TestContainer>(service.url(),
                                                    [this](ContainerConfig &config) { config.imagePicker = picker; });
        if (signedIn)
            container->storeToken(QStringLiteral("tok-7"));
        app = std::make_unique<KiruBooksApp>(container->locator);
        app->resize(1280, 800);
        app->show();
        const auto auth = container->get<AuthBloc>();
        QTRY_VERIFY(auth->state().status == AuthStatus::Authenticated ||
                    auth->state().status == AuthStatus::Unauthenticated);
    }

    AppRouter &router() const { return app->router(); }

    template <typename Page> Page *page() const { return qobject_cast<Page *>(router().currentPage()); }

    template <typename Widget = QWidget> Widget *find(const QString &objectName) const
    {
        return router().currentPage()->findChild<Widget *>(objectName);
    }

    // Goes to a location and waits for its page to be on top.
    template <typename Page> Page *open(const QString &location)
    {
        router().go(location);
        Page *shown = nullptr;
        [&] { QTRY_VERIFY((shown = page<Page>()) != nullptr); }();
        return shown;
    }

    FakeWebService service;
    QJsonObject meUser;
    int notificationCount = 0;
    int messageCount = 0;
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    std::unique_ptr<TestContainer> container;
    std::unique_ptr<KiruBooksApp> app;
};

} // namespace kiru::test
