#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <memory>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/fake_web_service.h"
#include "support/test_container.h"

namespace kiru::test {

// The whole app on a fake web service, signed in as user 7 or a guest, at
// 1280 x 800, for driving the marketplace's pages as a user would.
struct BooksAppFixture {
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
        container = std::make_unique<TestContainer>(service.url());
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

    FakeWebService service;
    std::unique_ptr<TestContainer> container;
    std::unique_ptr<KiruBooksApp> app;
};

} // namespace kiru::test
