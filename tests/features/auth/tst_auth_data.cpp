/*
 * Sends the account calls through use cases, repository and API client to a scripted local web
 * service, then checks the result or failure text, the token left in the store and the request
 * that went out. Most tests come in pairs: a `_data` slot fills a table, and the slot of the same
 * name runs once per row. A test that talks to the service builds its own service and Stack, so
 * neither tokens nor recorded requests carry over between rows. Replies have to be registered
 * before the call runs, because runTask does not return until the call has used them.
 */
#include <QJsonArray>
#include <QtTest>

#include "core/constants/app_config.h"
#include "core/network/api_client.h"
#include "features/auth/data/datasources/auth_remote_data_source_impl.h"
#include "features/auth/data/models/user_model.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Converted once, because the store's map is searched with QString keys while the client's
// constant is Latin-1 text.
const QString kTokenKey = QString::fromLatin1(ApiClient::kTokenKey);

// The tests below compare against the id 7 and the name "Selam Tesfaye", so a change here has to
// be carried into their checks.
QJsonObject sampleUser()
{
    return {{"user_id", 7}, {"email", "reader@kirubooks.test"}, {"full_name", "Selam Tesfaye"}};
}

// The account stack over one web service, as the container wires it.
struct Stack {
    // Members are initialised in the order of their declaration below, and each one needs those
    // before it: the client takes the store, the data source takes the client, the repository
    // takes both. Reordering the fields would pass on pointers that are not yet constructed.
    explicit Stack(const QUrl &base)
        : store(std::make_shared<InMemorySecureStore>()),
          api(std::make_shared<ApiClient>(base, store, ApiClient::Options{2000, 2000})),
          remote(std::make_shared<AuthRemoteDataSourceImpl>(api)),
          repository(std::make_shared<AuthRepositoryImpl>(remote, api))
    {
    }

    // Tells a missing token from an empty one: a stored "" comes back as an optional holding "", a
    // missing key as nullopt. A plain value() lookup would give an empty string for both.
    std::optional<QString> token() const
    {
        return store->values.contains(kTokenKey) ? std::optional<QString>(store->values.value(kTokenKey))
                                                 : std::nullopt;
    }
    // Writes straight into the store's map, so a test can begin signed in without sending a login
    // request first.
    void setToken(const QString &token) { store->values.insert(kTokenKey, token); }

    // The same object the client holds, which is how token() sees what a call stored or removed.
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<AuthRemoteDataSourceImpl> remote;
    std::shared_ptr<AuthRepositoryImpl> repository;
};

// Gives the marker unless the call finished, did not throw and ended in a failure. The order of
// the three conditions matters: `value` is dereferenced only after the first two have ruled out a
// missing one. A call that wrongly succeeds then shows up as "<no failure>" in the comparison.
template <typename T> QString failureText(const Outcome<Result<T>> &outcome)
{
    if (!outcome.finished || outcome.failed() || outcome.value->isRight())
        return QStringLiteral("<no failure>");
    return outcome.value->left().message;
}

} // namespace

// QTest::addColumn accepts only types declared to Qt's meta-type system, and several tables here
// have columns of this type.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestAuthData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheUserObject_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("userId");
        QTest::addColumn<std::optional<QString>>("city");
        QTest::addColumn<std::optional<QString>>("phone");
        QTest::addColumn<std::optional<QString>>("image");

        // The text "42" is read as the number 42. A location_city that is present but blank still
        // wins over city, so the result is no city at all and not "Adama".
        QTest::newRow("id as text, blank location_city hides city")
            << QJsonObject{{"user_id", "42"}, {"location_city", "  "}, {"city", "Adama"}} << 42
            << std::optional<QString>() << std::optional<QString>() << std::optional<QString>();
        // A JSON null counts as absent, unlike the blank text above, so city is used and " Adama "
        // loses its outer blanks.
        QTest::newRow("null location_city falls back to city, trimmed")
            << QJsonObject{{"user_id", 3}, {"location_city", QJsonValue::Null}, {"city", " Adama "}} << 3
            << std::optional<QString>("Adama") << std::optional<QString>() << std::optional<QString>();
        // An id that is not a number becomes 0, a phone sent as a JSON number becomes its digits
        // as text, and a blank image counts as none.
        QTest::newRow("phone as number, empty phone kept, blank image")
            << QJsonObject{{"user_id", "x"}, {"phone", 911234567}, {"profile_image", "  "}} << 0
            << std::optional<QString>() << std::optional<QString>("911234567") << std::optional<QString>();
        // A missing user_id also gives 0. The empty phone stays an optional that holds "", not
        // nullopt, and an image path starting with a slash gets the API base address put in front.
        QTest::newRow("relative image resolved")
            << QJsonObject{{"phone", ""}, {"profile_image", "/img/a.jpg"}} << 0 << std::optional<QString>()
            << std::optional<QString>("") << std::optional<QString>(AppConfig::apiBaseUrl() + "/img/a.jpg");
    }
    void readsTheUserObject()
    {
        QFETCH(QJsonObject, json);
        const UserEntity user = UserModel::fromJson(json).toEntity();
        // QTEST compares with the current row's column of the given name, so these strings have to
        // match the ones passed to addColumn.
        QTEST(user.userId, "userId");
        QTEST(user.city, "city");
        QTEST(user.phone, "phone");
        QTEST(user.profileImage, "image");
        // No row sends an email, so one fixed check covers them: a missing address is an empty
        // string, not an optional without value.
        QCOMPARE(user.email, QString());
    }

    // JSON true and the number 1 switch a flag on. The texts "1", "true" and "yes", the number 2
    // and null leave it off.
    void userFlagsAreStrict_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("text 1") << QJsonValue("1") << false;
        QTest::newRow("text true") << QJsonValue("true") << false;
        QTest::newRow("yes") << QJsonValue("yes") << false;
        QTest::newRow("2") << QJsonValue(2) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    }
    // Sends one key at a time and counts the flags that are on among all six. A row that expects
    // true needs a count of exactly 1, so a key that switched on a second flag would fail as well.
    void userFlagsAreStrict()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, expected);
        for (const char *key : {"is_author", "can_list_rental_books", "needs_profile", "is_admin", "is_email_verified",
                                "is_phone_verified"}) {
            const UserModel model = UserModel::fromJson({{QLatin1String(key), value}});
            const bool flags[] = {model.isAuthor, model.canListRentalBooks, model.needsProfile,
                                  model.isAdmin,  model.isEmailVerified,    model.isPhoneVerified};
            QCOMPARE(std::count(std::begin(flags), std::end(flags), true), expected ? 1 : 0);
        }
    }

    void loginReadsStatusSuccessAndToken_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("failure"); // empty: signed in
        // An optional without value means that the store holds no token after the login.
        QTest::addColumn<std::optional<QString>>("storedToken");

        const QJsonObject user = sampleUser();
        QTest::newRow("signed in") << 200 << QJsonObject{{"success", true}, {"token", "tok"}, {"user", user}}
                                   << QString() << std::optional<QString>("tok");
        // The HTTP status outweighs the body: with 401, neither success nor the token counts, and
        // the service's message becomes the failure.
        QTest::newRow("401 despite success and token")
            << 401 << QJsonObject{{"success", true}, {"token", "tok"}, {"user", user}, {"message", "Wrong password"}}
            << "Wrong password" << std::optional<QString>();
        // Without a message from the service, a built-in text takes its place.
        QTest::newRow("401 without message") << 401 << QJsonObject{{"success", true}, {"token", "tok"}}
                                             << "Invalid email or password" << std::optional<QString>();
        // A success that brings no token is still a failed login and gets the same built-in text.
        QTest::newRow("success without token") << 200 << QJsonObject{{"success", true}, {"user", user}}
                                               << "Invalid email or password" << std::optional<QString>();
        // Here success has to be JSON true. The number 1, which is enough for the user flags, is
        // refused and its token is not stored.
        QTest::newRow("success as 1") << 200 << QJsonObject{{"success", 1}, {"token", "tok"}, {"user", user}}
                                      << "Invalid email or password" << std::optional<QString>();
        // The service's message is used for a refusal with status 200 too, not just for an error
        // status.
        QTest::newRow("success as text") << 200
                                         << QJsonObject{{"success", "true"}, {"token", "t"}, {"message", "Denied"}}
                                         << "Denied" << std::optional<QString>();
        // The login fails for want of a user, yet the token stays in the store. The session check
        // further down treats the same gap differently and drops the token.
        QTest::newRow("token kept when the user is missing")
            << 200 << QJsonObject{{"success", true}, {"token", "tok"}}
            << "The server did not send your account details. Please try again." << std::optional<QString>("tok");
    }
    // Runs one login against the row's reply. Both outcomes are checked for the stored token and
    // the request body, since the request is the same however the service answers.
    void loginReadsStatusSuccessAndToken()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, failure);
        FakeWebService service;
        service.reply("/api/login.php", reply, status);
        Stack stack(service.url());

        const auto outcome = runTask(LoginUseCase(stack.repository).call("a@b.c", "pw"));
        // Has to come before the branches: the success branch dereferences `value`, which a call
        // that never finished would not have.
        QVERIFY(outcome.finished);
        if (failure.isEmpty())
            QCOMPARE(outcome.value->right().userId, 7);
        else
            QCOMPARE(failureText(outcome), failure);
        QTEST(stack.token(), "storedToken");
        // Compared as raw bytes, so the order of the fields is fixed too. It is not the
        // alphabetical order in which a QJsonObject would write them, where device_info would come
        // first.
        QCOMPARE(service.last("/api/login.php").body,
                 QByteArray("{\"email\":\"a@b.c\",\"password\":\"pw\",\"device_info\":\"kiru_windows_desktop\"}"));
    }

    void registrationFallbackChain_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("failure"); // empty: signed in
        // How many requests to /api/me.php the registration is expected to cause.
        QTest::addColumn<int>("meRequests");

        const QJsonObject user = sampleUser();
        // Success without a token means that the account exists but nobody is signed in. The call
        // reports this as a failure whose text is the service's message.
        QTest::newRow("verification needed")
            << QJsonObject{{"success", true}, {"message", "Check your inbox"}} << "Check your inbox" << 0;
        // The same case with no message from the service, so a built-in text asks for the
        // verification.
        QTest::newRow("verification needed, no message")
            << QJsonObject{{"success", true}} << "Registered. Please verify your email, then sign in." << 0;
        // The entry in errors is more exact than the general message, so "Taken" is shown and
        // "Invalid" is not.
        QTest::newRow("first validation error wins")
            << QJsonObject{{"success", false}, {"message", "Invalid"}, {"errors", QJsonObject{{"email", "Taken"}}}}
            << "Taken" << 0;
        // An errors object with no entries is passed over and the message is next in line.
        QTest::newRow("empty errors use the message")
            << QJsonObject{{"success", false}, {"message", "Nope"}, {"errors", QJsonObject{}}} << "Nope" << 0;
        // With neither an error entry nor a message, the last step of the chain is the built-in
        // text.
        QTest::newRow("nothing to say") << QJsonObject{{"success", false}, {"errors", QJsonObject{}}}
                                        << "Registration failed" << 0;
        // The token is there but the user is not, so the user is fetched with one request to
        // /api/me.php.
        QTest::newRow("token without user asks me")
            << QJsonObject{{"success", true}, {"token", "tok"}} << QString() << 1;
        // A reply that already holds the user spares that second request.
        QTest::newRow("token and user") << QJsonObject{{"success", true}, {"token", "tok"}, {"user", user}} << QString()
                                        << 0;
    }
    void registrationFallbackChain()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, failure);
        FakeWebService service;
        service.reply("/api/register.php", reply);
        // Registered for each row, even those that should not ask for it. A needless request would
        // therefore succeed quietly and show up in the count below.
        service.reply("/api/me.php", {{"success", true}, {"user", sampleUser()}});
        Stack stack(service.url());

        const auto outcome = runTask(RegisterUseCase(stack.repository).call("Selam", "s@x.et", "0911", "secret12"));
        // The name comes from the service's user, "Selam Tesfaye", not from the "Selam" that was
        // typed in, which proves that the reply was read.
        if (failure.isEmpty())
            QCOMPARE(outcome.value->right().fullName, QStringLiteral("Selam Tesfaye"));
        else
            QCOMPARE(failureText(outcome), failure);
        QTEST(service.requestCount("/api/me.php"), "meRequests");
        // The test passes four values but seven fields go out: the password is repeated as its own
        // confirmation, and the city and device_info are filled in by the code under test.
        QCOMPARE(
            service.last("/api/register.php").body,
            QByteArray("{\"full_name\":\"Selam\",\"email\":\"s@x.et\",\"phone\":\"0911\",\"password\":\"secret12\","
                       "\"confirm_password\":\"secret12\",\"location_city\":\"Addis Ababa\","
                       "\"device_info\":\"kiru_windows_desktop\"}"));
    }

    // In this table a stored token survives in one case alone, when the service accepts it and
    // sends the user. A refusal, a reply without a user and a failed connection each remove it.
    void sessionCheckForgetsTheTokenOnAnyFailure_data()
    {
        QTest::addColumn<QString>("storedToken"); // empty: none stored
        // True sends the stack to an address where the connection fails, so the status and reply
        // of that row are never served.
        QTest::addColumn<bool>("serviceDown");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("failure"); // empty: signed in
        QTest::addColumn<bool>("tokenKept");

        // Without a stored token the answer is known at once, so the service is not asked.
        QTest::newRow("no token: no request") << QString() << false << 200 << QJsonObject{} << "Not signed in" << false;
        QTest::newRow("accepted") << "tok" << false << 200 << QJsonObject{{"success", true}, {"user", sampleUser()}}
                                  << QString() << true;
        QTest::newRow("refused with message")
            << "tok" << false << 401 << QJsonObject{{"success", false}, {"message", "Session expired"}}
            << "Session expired" << false;
        // A 401 without a message gets a text of its own, not the one used for a failed login.
        QTest::newRow("refused without message")
            << "tok" << false << 401 << QJsonObject{{"success", false}} << "Unauthorized" << false;
        // A success that lacks the user counts as a failed check and costs the token.
        QTest::newRow("success without user")
            << "tok" << false << 200 << QJsonObject{{"success", true}}
            << "The server did not send your account details. Please try again." << false;
        QTest::newRow("network down") << "tok" << true << 200 << QJsonObject{} << "No internet connection." << false;
    }
    void sessionCheckForgetsTheTokenOnAnyFailure()
    {
        QFETCH(QString, storedToken);
        QFETCH(bool, serviceDown);
        QFETCH(int, status);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, failure);
        QFETCH(bool, tokenKept);
        FakeWebService service;
        service.reply("/api/me.php", reply, status);
        // The service is created in either case, because the checks at the end look at what it
        // recorded. In the row with the failing connection the stack gets another address and the
        // service stays unasked.
        Stack stack(serviceDown ? closedPortUrl() : service.url());
        // Storing an empty token is not the same as storing none: token() would then hold a value,
        // and the row without a token would test something else.
        if (!storedToken.isEmpty())
            stack.setToken(storedToken);

        const auto outcome = runTask(GetCurrentUserUseCase(stack.repository).call());
        if (failure.isEmpty())
            QCOMPARE(outcome.value->right().userId, 7);
        else
            QCOMPARE(failureText(outcome), failure);
        QCOMPARE(stack.token().has_value(), tokenKept);
        // Without a token no request may have gone out, and with one the request has to carry it
        // as a Bearer header. When the connection fails the service has recorded nothing, so
        // neither check applies.
        if (storedToken.isEmpty())
            QCOMPARE(service.requests().size(), 0);
        else if (!serviceDown)
            QCOMPARE(service.last("/api/me.php").header("authorization"), QByteArray("Bearer tok"));
    }

    // The token arrives from outside the app, so it is trimmed, tried against /api/me.php and kept
    // only if the service accepts it.
    void browserTokenSignIn_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("meStatus");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<std::optional<QString>>("storedToken");
        // Both the header that is sent and the token that is stored hold "tok", without the outer
        // blanks.
        QTest::newRow("trimmed and stored") << "  tok  " << 200 << QString() << std::optional<QString>("tok");
        // Nothing is left after trimming, so the call fails before a request is made.
        QTest::newRow("blanks only: nothing sent")
            << "   " << 200 << "Google login token missing" << std::optional<QString>();
        // After the refusal the store has to be as empty as before the call.
        QTest::newRow("refused: not kept") << "tok" << 401 << "Unauthorized" << std::optional<QString>();
    }
    void browserTokenSignIn()
    {
        QFETCH(QString, token);
        QFETCH(int, meStatus);
        QFETCH(QString, failure);
        FakeWebService service;
        // The body follows the status, so the 401 row has no message and ends with the built-in
        // "Unauthorized".
        service.reply("/api/me.php",
                      meStatus == 200 ? QJsonObject{{"success", true}, {"user", sampleUser()}}
                                      : QJsonObject{{"success", false}},
                      meStatus);
        Stack stack(service.url());

        const auto outcome = runTask(GoogleAccessTokenLoginUseCase(stack.repository).call(token));
        if (failure.isEmpty()) {
            QCOMPARE(outcome.value->right().userId, 7);
            QCOMPARE(service.last("/api/me.php").header("authorization"), QByteArray("Bearer tok"));
        } else {
            QCOMPARE(failureText(outcome), failure);
        }
        QTEST(stack.token(), "storedToken");
        // Trims as the call itself does, to pick out the row in which no request is allowed.
        if (token.trimmed().isEmpty())
            QCOMPARE(service.requests().size(), 0);
    }

    // Signing out has to work without a connection: the request cannot get through, yet the result
    // is a success and the token is gone.
    void logoutOfflineStillForgetsTheToken()
    {
        Stack stack(closedPortUrl());
        stack.setToken("tok");
        const auto outcome = runTask(LogoutUseCase(stack.repository).call());
        QVERIFY(outcome.value->isRight());
        QVERIFY(!stack.token());
    }

    // A refused Google sign-in adds the client ID found in the reply to the failure text, so that
    // a wrong configuration can be recognised from the message.
    void googleRefusalNamesTheAudience_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("failure");
        // An azp value is appended to the service's message together with the setting it belongs
        // in.
        QTest::newRow("azp") << QJsonObject{{"success", false}, {"message", "Invalid token"}, {"azp", "123.apps"}}
                             << "Invalid token (add this Android client ID to GOOGLE_MOBILE_CLIENT_IDS: 123.apps)";
        // An empty azp counts as missing, so aud is used, in a shorter form and after the built-in
        // text.
        QTest::newRow("aud") << QJsonObject{{"success", false}, {"azp", ""}, {"aud", "web-client"}}
                             << "Google login failed (aud=web-client)";
        // Success without a token is a failure here too. With neither azp nor aud there is nothing
        // to append.
        QTest::newRow("no hint, no token") << QJsonObject{{"success", true}} << "Google login failed";
    }
    void googleRefusalNamesTheAudience()
    {
        QFETCH(QJsonObject, reply);
        FakeWebService service;
        service.reply("/api/google-auth.php", reply);
        Stack stack(service.url());
        const auto outcome = runTask(GoogleLoginUseCase(stack.repository).call("id-token"));
        // If the sign-in succeeded by mistake, failureText would return its marker and the
        // comparison would fail.
        QTEST(failureText(outcome), "failure");
        QCOMPARE(service.last("/api/google-auth.php").json().value("id_token").toString(), QStringLiteral("id-token"));
    }

    void messageOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("text"); // the result or the failure
        QTest::addColumn<bool>("tokenKept");
        // Neither reply has a message, so the rows that use them show the built-in text of each
        // operation.
        const QJsonObject ok{{"success", true}};
        const QJsonObject refused{{"success", false}};
        QTest::newRow("forgot") << "forgot" << ok << "If that email exists, reset instructions were sent." << true;
        QTest::newRow("forgot refused") << "forgot" << refused << "Request failed" << true;
        QTest::newRow("reset") << "reset" << ok << "Password updated. You can sign in now." << true;
        QTest::newRow("reset refused, service text")
            << "reset" << QJsonObject{{"success", false}, {"message", "Link expired"}} << "Link expired" << true;
        // A deletion that went through is the one operation in this table that removes the token.
        // A refused one leaves the user signed in.
        QTest::newRow("delete") << "delete" << ok << "Your account has been deleted." << false;
        QTest::newRow("delete refused") << "delete" << refused << "Could not delete account" << true;
        // The branch for this operation expects a failure. A row with the successful reply would
        // get the marker from failureText and not match.
        QTest::newRow("complete refused") << "complete" << refused << "Could not save your details" << true;
    }
    void messageOperations()
    {
        QFETCH(QString, operation);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, text);
        FakeWebService service;
        // All three paths get the same reply, whichever the row uses. Forgot and reset share the
        // first path and differ in the action field of the body.
        for (const char *path : {"/api/forgot-password.php", "/api/delete-account.php", "/api/complete-profile.php"})
            service.reply(QLatin1String(path), reply);
        Stack stack(service.url());
        // Stored up front, since otherwise a kept token and a removed one could not be told apart
        // at the end.
        stack.setToken("tok");

        Outcome<Result<QString>> outcome;
        if (operation == "forgot") {
            outcome = runTask(stack.repository->forgotPassword("a@b.c"));
            QCOMPARE(service.last("/api/forgot-password.php").body,
                     QByteArray("{\"action\":\"forgot\",\"email\":\"a@b.c\"}"));
        } else if (operation == "reset") {
            // The confirmation ends in a blank that the password lacks. It has to arrive
            // unchanged, which shows that the client neither trims the two nor compares them
            // itself.
            outcome = runTask(stack.repository->resetPassword("rt", "new-pass", "new-pass "));
            QCOMPARE(service.last("/api/forgot-password.php").body,
                     QByteArray("{\"action\":\"reset\",\"token\":\"rt\",\"password\":\"new-pass\","
                                "\"password_confirmation\":\"new-pass \"}"));
        } else if (operation == "delete") {
            outcome = runTask(stack.repository->deleteAccount("DELETE"));
            QCOMPARE(service.last("/api/delete-account.php").json().value("confirm_text").toString(),
                     QStringLiteral("DELETE"));
        } else {
            // The call takes the e-mail address first, but the body has the phone first, and the
            // byte comparison below holds it to that order.
            const auto completed = runTask(stack.repository->completeProfile("a@b.c", "0911"));
            QCOMPARE(service.last("/api/complete-profile.php").body,
                     QByteArray("{\"phone\":\"0911\",\"email\":\"a@b.c\"}"));
            QCOMPARE(failureText(completed), text);
            QTEST(stack.token().has_value(), "tokenKept");
            // Leaves before the shared check, because `outcome` was not set on this branch and has
            // no value to read.
            return;
        }
        // Success and failure both carry a text, so one column serves for either.
        QCOMPARE(outcome.value->isRight() ? outcome.value->right() : outcome.value->left().message, text);
        QTEST(stack.token().has_value(), "tokenKept");
    }
};

KIRU_TEST_GUILESS_MAIN(TestAuthData)
#include "tst_auth_data.moc"
