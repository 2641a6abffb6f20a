/*
 * Runs the real application window against scripted web replies, so that sign-in tests can type,
 * click and follow navigation. The fixture's constructor registers the replies, builds the
 * container on the service's address, stores a token if asked, and only then creates and shows the
 * app. The reply handlers read the account, token set, delay and website flag at each request, so
 * a test can change them between steps. The token set links the sign-in paths: the session
 * endpoint accepts a bearer token only if it is in there.
 */
#pragma once

#include <QJsonArray>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QtTest>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/fake_web_service.h"
#include "support/snapshot.h"
#include "support/test_container.h"

namespace kiru::test {

// The account the fake web service knows.
struct FakeAccount {
    QString email = QStringLiteral("reader@kirubooks.test");
    // The trailing space matters: login compares the password exactly, so a form that trimmed its
    // input would be refused.
    QString password = QStringLiteral("secret pass ");
    std::optional<QString> phone = QStringLiteral("0911234567");
    bool needsProfile = false;

    QJsonObject user() const
    {
        QJsonObject user{
            {"user_id", 7}, {"email", email}, {"full_name", "Selam Tesfaye"}, {"needs_profile", needsProfile}};
        // Without a phone the key is left out of the JSON altogether, not sent as null.
        if (phone)
            user.insert("phone", *phone);
        return user;
    }
};

// The whole app on a fake web service that signs in one account with its
// password, a browser token or a stored token.
struct SignInApp {
    // The handlers and the location listener capture this, so the fixture has to stay at one
    // address for its whole life.
    explicit SignInApp(FakeAccount who = {}, bool signedIn = false) : account(std::move(who))
    {
        service.on("/api/me.php", [this](const HttpRequest &request) {
            if (!tokens.contains(request.bearerToken()))
                return HttpReply::json({{"success", false}, {"message", "Unauthorized"}}, 401);
            return HttpReply::json({{"success", true}, {"user", account.user()}});
        });
        service.on("/api/login.php", [this](const HttpRequest &request) {
            const QJsonObject body = request.json();
            if (body.value("email").toString() != account.email ||
                body.value("password").toString() != account.password)
                return HttpReply::json({{"success", false}, {"message", "Invalid email or password"}}, 401);
            HttpReply reply = HttpReply::json({{"success", true}, {"token", "tok-login"}, {"user", account.user()}});
            // Read at each login, so a test sets the delay before submitting in order to observe
            // the state in between. Refused logins return above and are not delayed.
            reply.delayMs = loginDelayMs;
            return reply;
        });
        service.on("/auth/desktop-login", [this](const HttpRequest &) {
            // Here the 400 with the callback message stands for a working sign-in page, and the
            // 200 with other text for one that is not ready. The status code alone would suggest
            // the opposite.
            if (!websiteReady)
                return HttpReply::text("<p>Maintenance</p>", 200, "text/html");
            return HttpReply::text("<p>Invalid desktop sign-in callback.</p>", 400, "text/html");
        });
        // No update is required, so the gate lets the pages show.
        service.reply("/api/app-version.php", {{"success", true},
                                               {"windows", QJsonObject{{"latest_version", "1.0.0"},
                                                                       {"latest_build", 1},
                                                                       {"min_version", "1.0.0"},
                                                                       {"min_build", 1},
                                                                       {"force_update", false}}}});
        service.reply("/api/notifications.php", {{"success", true}, {"notifications", QJsonArray()}});
        service.reply("/api/logout.php", {{"success", true}});
        container = std::make_unique<TestContainer>(service.url());
        // Stored before the app exists, so it is already in place for the first session check. The
        // token set contains it by default, so the service accepts it.
        if (signedIn)
            container->storeToken(QStringLiteral("tok-stored"));
        app = std::make_unique<KiruBooksApp>(container->locator);
        app->resize(1280, 860);
        app->show();
        // Connected after the app has been built and shown, so locations passed through before
        // this point are not in the visited list.
        QObject::connect(&app->router(), &AppRouter::locationChanged, app.get(),
                         [this] { visited.append(app->router().location()); });
    }

    // True only for a final signed-in or signed-out state. A failed login ends in Failure, which
    // does not count, so waiting on this after wrong credentials would time out.
    bool settled() const
    {
        const AuthStatus status = auth()->state().status;
        return status == AuthStatus::Authenticated || status == AuthStatus::Unauthenticated;
    }
    std::shared_ptr<AuthBloc> auth() const { return container->get<AuthBloc>(); }
    AppRouter &router() const { return app->router(); }
    QWidget *page() const { return router().currentPage(); }

    // Searches the current page at any depth by object name, not the whole window. The result is
    // null if there is no page or no child of that type and name.
    template <typename T = QWidget> T *find(const QString &name) const
    {
        QWidget *top = page();
        return top ? top->findChild<T *>(name) : nullptr;
    }
    KiruTextField *field(const QString &name) const { return find<KiruTextField>(name); }
    // The named field must be on the current page, because the lookup result is used directly.
    // Keys go in at the cursor and do not replace existing text.
    void type(const QString &fieldName, const QString &text) const
    {
        QTest::keyClicks(field(fieldName)->lineEdit(), text);
    }
    void click(const QString &name) const
    {
        // A failed check in here returns from this helper only. The test is marked as failed, but
        // its next statement still runs.
        QWidget *widget = find(name);
        QVERIFY2(widget, qPrintable(name));
        // Waits until the widget is shown and has a height, so that the click lands on something
        // already laid out.
        QTRY_VERIFY(widget->isVisible() && widget->height() > 0);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // A picture of the window once entrances have played (only when
    // KIRU_SNAP_DIR is set).
    void snap(const QString &name) const
    {
        if (qEnvironmentVariableIsEmpty("KIRU_SNAP_DIR"))
            return;
        saveSnapshot(app.get(), name);
    }

    // Plays the browser: completes the website's sign-in by opening the
    // callback address with a token, a moment after the app opened the page.
    void browserSignsInWith(const QString &token)
    {
        // Has to be installed before the app opens the sign-in page. The token joins the accepted
        // set at that moment, ahead of the callback, so a session check that follows the callback
        // succeeds.
        container->launcher->onOpen = [this, token](const QUrl &opened) {
            // The callback address is itself a percent-encoded query value, so it is fully decoded
            // before being parsed; %3A%2F%2F, for example, turns back into ://.
            QUrl back(QUrlQuery(opened).queryItemValue("callback", QUrl::FullyDecoded));
            // Starting from the callback's own query keeps its parameters, since setQuery replaces
            // the whole query.
            QUrlQuery query(back);
            query.addQueryItem("access_token", token);
            back.setQuery(query);
            tokens.insert(token);
            // The delay lets the opening call return first, as with a real browser. With the
            // browser object as context, the timer does nothing once that object is gone.
            QTimer::singleShot(50, &browser, [this, back] { browser.get(QNetworkRequest(back)); });
        };
    }

    FakeAccount account;
    QSet<QString> tokens{QStringLiteral("tok-login"), QStringLiteral("tok-stored")};
    int loginDelayMs = 0;
    bool websiteReady = true; // whether the desktop sign-in page answers the probe
    QStringList visited;
    QNetworkAccessManager browser;
    // Members are destroyed in reverse order, so the app goes first, then the container, and the
    // service outlives both.
    FakeWebService service;
    std::unique_ptr<TestContainer> container;
    std::unique_ptr<KiruBooksApp> app;
};

} // namespace kiru::test
