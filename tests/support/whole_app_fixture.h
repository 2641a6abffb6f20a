#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/fake_web_service.h"
#include "support/test_container.h"

namespace kiru::test {

// The whole app on a fake web service, for driving pages as a user would.
// A feature's fixture sets up the service's answers, then calls start().
struct WholeAppFixture {
    // Builds the container (the session of user 7 saved when signed in) and
    // shows the app at 1280 x 800 on `location` ("/home" when empty), then
    // waits until the sign-in check has settled.
    void start(bool signedIn, const std::function<void(ContainerConfig &)> &configure = {},
               const QString &location = {})
    {
        container = std::make_unique<TestContainer>(service.url(), configure);
        if (signedIn)
            container->storeToken(QStringLiteral("tok-7"));
        app = std::make_unique<KiruBooksApp>(container->locator, nullptr, location);
        app->resize(1280, 800);
        app->show();
        const auto auth = container->get<AuthBloc>();
        QTRY_VERIFY(auth->state().status == AuthStatus::Authenticated ||
                    auth->state().status == AuthStatus::Unauthenticated);
    }

    // Answers the sign-in check as user 7 (or as a guest) and the unread
    // counts with nothing, for fixtures that need no more of the account.
    // The user has a phone, so no contact reminder covers the page.
    // `checkDelayMs` holds the check's answer back, so pages built at start
    // send their requests before it arrives.
    void serveAccount(bool signedIn, int checkDelayMs = 0)
    {
        service.on(QStringLiteral("/api/me.php"), [signedIn, checkDelayMs](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", signedIn},
                                               {"user", QJsonObject{{"user_id", 7},
                                                                    {"email", "reader@kirubooks.test"},
                                                                    {"full_name", "Sample Reader"},
                                                                    {"phone", "0911223344"},
                                                                    {"needs_profile", false}}}},
                                              signedIn ? 200 : 401);
            reply.delayMs = checkDelayMs;
            return reply;
        });
        service.reply(QStringLiteral("/api/notifications.php"), {{"success", true}, {"notifications", QJsonArray()}});
    }

    AppRouter &router() const { return app->router(); }

    template <typename Page> Page *page() const { return qobject_cast<Page *>(router().currentPage()); }

    template <typename Widget = QWidget> Widget *find(const QString &objectName) const
    {
        return router().currentPage()->findChild<Widget *>(objectName);
    }

    // Goes to a location and waits for its page to be on top and shown (a
    // page may be built a few turns before it is shown, e.g. while the
    // sign-in check settles; a click on it before then goes nowhere).
    template <typename Page> Page *open(const QString &location)
    {
        router().go(location);
        Page *shown = nullptr;
        [&] { QTRY_VERIFY((shown = page<Page>()) != nullptr && shown->isVisible()); }();
        return shown;
    }

    FakeWebService service;
    std::unique_ptr<TestContainer> container;
    std::unique_ptr<KiruBooksApp> app;
};

} // namespace kiru::test
