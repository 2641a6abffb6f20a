/*
 * Checks the sign-in and password recovery state holders without a user interface, by feeding them
 * events and comparing the states they emit. Requests go to a fake web service whose replies each
 * test scripts, sometimes delayed or dropped to create a race or an outage. A recorder attached
 * after the holder is fetched collects the states in order, and the container shows whether the
 * stored token survived. Many checks rely on add() emitting the loading state before it returns:
 * they read it at once, and only then wait for the outcome.
 */
#include <QtTest>

#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/states/forgot_password_bloc.h"
#include "support/fake_web_service.h"
#include "support/state_recorder.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// Lets a data-driven test keep replies in a table column. The macro has to stand at global scope,
// outside the namespaces.
Q_DECLARE_METATYPE(kiru::httpkit::HttpReply)

namespace {

// One body serves both login and the session check. After a login, its token "fresh" is what the
// container is expected to have stored.
QJsonObject userReply()
{
    return {
        {"success", true}, {"token", "fresh"}, {"user", QJsonObject{{"user_id", 7}, {"full_name", "Selam Tesfaye"}}}};
}

// One expected state. An empty message means that the state must carry none, not that the message
// is ignored.
struct Step {
    AuthStatus status;
    AuthLoadingAction action;
    bool hasUser;
    std::optional<QString> message;
};

// The recorded states as (status, action, user present, message).
void compareSteps(const QList<AuthState> &states, const QList<Step> &expected)
{
    // The size is checked first because a failure returns from here, which keeps expected[i] in
    // range below. It returns to the calling test, which is marked as failed but continues.
    QCOMPARE(states.size(), expected.size());
    for (qsizetype i = 0; i < states.size(); ++i) {
        QCOMPARE(states[i].status, expected[i].status);
        QCOMPARE(states[i].loadingAction, expected[i].action);
        // Only the presence of a user is compared; tests that care which user it is check that
        // themselves.
        QCOMPARE(states[i].user != nullptr, expected[i].hasUser);
        QCOMPARE(states[i].errorMessage, expected[i].message);
    }
}

// Stands for a page: owns its state holder, listens to it and closes it when
// it goes away.
class PageLike : public QObject {
public:
    explicit PageLike(std::shared_ptr<ForgotPasswordBloc> bloc) : m_bloc(std::move(bloc))
    {
        // The page is the context object, so the connection ends with it and no later state can
        // reach the counter.
        connect(m_bloc.get(), &StateHolder::stateChanged, this, [this] { ++rebuilds; });
    }
    // Closing is explicit because a request in flight may hold its own reference, so dropping this
    // pointer need not end the holder.
    ~PageLike() override { m_bloc->close(); }

    ForgotPasswordBloc &bloc() { return *m_bloc; }
    int rebuilds = 0;

private:
    std::shared_ptr<ForgotPasswordBloc> m_bloc;
};

} // namespace

class TestAuthBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without a stored token the check ends signed out with no message and without sending a
    // request.
    void startUpWithoutTokenEndsSignedOutQuietly()
    {
        FakeWebService service;
        TestContainer container(service.url());
        auto bloc = container.get<AuthBloc>();
        // Fetching the holder does not start a check; it stays Unknown until the event arrives.
        QCOMPARE(bloc->state().status, AuthStatus::Unknown);
        StateRecorder recorder(*bloc);
        bloc->add(AuthCheckRequested{});
        QTRY_COMPARE(recorder.states.size(), 2);
        compareSteps(recorder.states, {{AuthStatus::Loading, AuthLoadingAction::Session, false, {}},
                                       {AuthStatus::Unauthenticated, AuthLoadingAction::None, false, {}}});
        QCOMPARE(service.requests().size(), 0);
    }

    void startUpWithAcceptedTokenSignsIn()
    {
        FakeWebService service;
        service.reply("/api/me.php", userReply());
        TestContainer container(service.url());
        container.storeToken("stored");
        auto bloc = container.get<AuthBloc>();
        StateRecorder recorder(*bloc);
        bloc->add(AuthCheckRequested{});
        QTRY_COMPARE(recorder.states.size(), 2);
        compareSteps(recorder.states, {{AuthStatus::Loading, AuthLoadingAction::Session, false, {}},
                                       {AuthStatus::Authenticated, AuthLoadingAction::None, true, {}}});
        QCOMPARE(bloc->state().user->fullName, QStringLiteral("Selam Tesfaye"));

        // A later check keeps the user shown while it runs.
        bloc->add(AuthCheckRequested{});
        // Read without waiting: the loading state is already recorded when add() returns,
        // following the two states from the first check.
        QCOMPARE(recorder.states[2].status, AuthStatus::Loading);
        // Both states must share the same user, so the shown account is neither dropped nor
        // replaced while the check runs.
        QCOMPARE(recorder.states[2].user, recorder.states[1].user);
        QTRY_COMPARE(bloc->state().status, AuthStatus::Authenticated);
    }

    // Separates replies that give no verdict (503, a dropped connection, a page that is not JSON)
    // from real refusals (401, or success false). When signed in, only a refusal signs the user
    // out.
    void recheckWhileSignedInKeepsTheUserWhenTheServiceGivesNoAnswer_data()
    {
        QTest::addColumn<HttpReply>("answer");
        QTest::addColumn<bool>("whileSignedIn"); // else the start-up check
        QTest::addColumn<bool>("staysSignedIn");
        const HttpReply unavailable = HttpReply::json({{"success", false}, {"message", "Maintenance"}}, 503);
        const HttpReply proxyPage = HttpReply::text("<html>Bad gateway</html>", 200, "text/html");
        QTest::newRow("503") << unavailable << true << true;
        QTest::newRow("dropped connection") << HttpReply::dropped() << true << true;
        QTest::newRow("no JSON") << proxyPage << true << true;
        QTest::newRow("refused with 401") << HttpReply::json({{"success", false}}, 401) << true << false;
        QTest::newRow("reply says no") << HttpReply::json({{"success", false}, {"message", "Banned"}}) << true << false;
        // At start-up there is no user to keep, so an outage also ends signed out, and the test
        // expects the stored token to be gone as well.
        QTest::newRow("start-up 503") << unavailable << false << false;
        QTest::newRow("start-up dropped connection") << HttpReply::dropped() << false << false;
    }

    void recheckWhileSignedInKeepsTheUserWhenTheServiceGivesNoAnswer()
    {
        QFETCH(HttpReply, answer);
        QFETCH(bool, whileSignedIn);
        QFETCH(bool, staysSignedIn);
        FakeWebService service;
        // Decides which request gets the row's answer. For a signed-in row it starts false, so the
        // first request receives the user and the second the answer. For a start-up row it starts
        // true, so the very first request receives the answer.
        bool answered = !whileSignedIn;
        service.on("/api/me.php", [&](const HttpRequest &) {
            // The exchange returns the old flag and leaves it true, so the accepting reply is
            // given at most once.
            return std::exchange(answered, true) ? answer : HttpReply::json(userReply());
        });
        TestContainer container(service.url());
        container.storeToken("stored");
        auto bloc = container.get<AuthBloc>();
        if (whileSignedIn) {
            bloc->add(AuthCheckRequested{});
            QTRY_COMPARE(bloc->state().status, AuthStatus::Authenticated);
        }
        // Null in the start-up rows, which never compare it. In the others it is the user that
        // must still be there afterwards.
        const std::shared_ptr<const UserEntity> user = bloc->state().user;

        // The check a profile save asks for.
        bloc->add(AuthCheckRequested{});
        QCOMPARE(bloc->state().status, AuthStatus::Loading);
        // Waits for any state but Loading, so a wrong outcome shows up in the comparisons below
        // and not as a timeout.
        QTRY_VERIFY(bloc->state().status != AuthStatus::Loading);
        if (staysSignedIn) {
            QCOMPARE(bloc->state(), AuthState::authenticated(user));
            QCOMPARE(container.storedToken(), std::optional<QString>("stored"));
        } else {
            QCOMPARE(bloc->state(), AuthState::signedOut());
            QCOMPARE(container.storedToken(), std::nullopt);
        }
    }

    // The second identical refusal must produce its own loading and failure states, otherwise a
    // user who repeats the mistake would see nothing happen.
    void wrongCredentialsShowTheMessageEveryTime()
    {
        FakeWebService service;
        service.reply("/api/login.php", {{"success", false}, {"message", "Wrong email or password"}}, 401);
        TestContainer container(service.url());
        auto bloc = container.get<AuthBloc>();
        StateRecorder recorder(*bloc);
        for (int attempt = 0; attempt < 2; ++attempt) {
            bloc->add(AuthLoginSubmitted{"a@b.c", "bad"});
            // On the second pass this cannot be satisfied by the first failure, because add() has
            // already moved the state to Loading.
            QTRY_COMPARE(bloc->state().status, AuthStatus::Failure);
        }
        // The loading step expects no message, so the earlier error has to be cleared when a new
        // attempt starts.
        const Step loading{AuthStatus::Loading, AuthLoadingAction::Email, false, {}};
        const Step failed{AuthStatus::Failure, AuthLoadingAction::None, false,
                          QStringLiteral("Wrong email or password")};
        compareSteps(recorder.states, {loading, failed, loading, failed});
        QVERIFY(bloc->state().isBusy() == false);
    }

    void signOutWinsOverASlowSessionCheck_data()
    {
        QTest::addColumn<bool>("expiry"); // else a sign-out by the user
        QTest::newRow("sign-out") << false;
        QTest::newRow("session expiry") << true;
    }
    // Signs out while a session check is waiting for its answer. That answer would accept the
    // token, so letting it through would sign the user back in.
    void signOutWinsOverASlowSessionCheck()
    {
        QFETCH(bool, expiry);
        FakeWebService service;
        service.on("/api/me.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::json(userReply());
            // Holds the answer back long enough for the sign-out to finish first.
            reply.delayMs = 300;
            return reply;
        });
        service.reply("/api/logout.php", {{"success", true}});
        TestContainer container(service.url());
        container.storeToken("stored");
        auto bloc = container.get<AuthBloc>();

        bloc->add(AuthCheckRequested{});
        // Makes sure the check has really reached the service; otherwise the sign-out might come
        // before it and there would be no race to test.
        QVERIFY(service.waitForRequests("/api/me.php"));
        if (expiry)
            bloc->add(AuthSessionExpired{});
        else
            bloc->add(AuthLogoutRequested{});
        QTRY_COMPARE(bloc->state().status, AuthStatus::Unauthenticated);
        // Without this wait the test could end before the late answer was sent, and would pass
        // without testing anything.
        QTRY_COMPARE(service.answeredCount("/api/me.php"), 1);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QCOMPARE(bloc->state(), AuthState::signedOut());
    }

    // Signing out has to work locally: the user and the stored token go even though the service
    // cannot be told.
    void logoutOfflineEndsSignedOut()
    {
        FakeWebService service;
        service.reply("/api/login.php", userReply());
        TestContainer container(service.url());
        auto bloc = container.get<AuthBloc>();
        bloc->add(AuthLoginSubmitted{"a@b.c", "good"});
        QTRY_COMPARE(bloc->state().status, AuthStatus::Authenticated);
        QCOMPARE(container.storedToken(), std::optional<QString>("fresh"));

        // Closed only after the login, which needs the service to answer.
        service.close();
        // Attached after the login, so the sign-out state is the only one expected in it.
        StateRecorder recorder(*bloc);
        bloc->add(AuthLogoutRequested{});
        QTRY_COMPARE(bloc->state().status, AuthStatus::Unauthenticated);
        QCOMPARE(recorder.states.size(), 1); // no loading state first
        QVERIFY(!container.storedToken());

        bloc->add(AuthSessionExpired{});
        // Already signed out: no state may follow; a short moment for one.
        QTest::qWait(20);
        QCOMPARE(recorder.states.size(), 1);
    }

    void nativeGoogleSignInIsUnavailable()
    {
        FakeWebService service;
        TestContainer container(service.url());
        auto bloc = container.get<AuthBloc>();
        StateRecorder recorder(*bloc);
        bloc->add(AuthGoogleSignInRequested{});
        QTRY_COMPARE(bloc->state().status, AuthStatus::Failure);
        // The loading state names Google as the action although the attempt then fails, so a page
        // can tell which sign-in is busy.
        QCOMPARE(recorder.states.first().loadingAction, AuthLoadingAction::Google);
        QCOMPARE(bloc->state().errorMessage,
                 std::optional<QString>("Google sign-in is not available in the desktop app."));
    }

    void recoveryKeepsItsMessageWhileSaving()
    {
        FakeWebService service;
        service.on("/api/forgot-password.php", [](const HttpRequest &request) {
            // Both recovery steps post to the same address and are told apart by the action in the
            // body. The reset reply has no message, so the text expected at the end comes from the
            // app.
            if (request.json().value("action").toString() == "reset")
                return HttpReply::json({{"success", true}});
            return HttpReply::json({{"success", true}, {"message", "Sent"}});
        });
        TestContainer container(service.url());
        auto bloc = container.get<ForgotPasswordBloc>();
        // Each request to the container gives a new recovery holder, so one page can close its own
        // without affecting another.
        QVERIFY(bloc != container.get<ForgotPasswordBloc>());
        StateRecorder recorder(*bloc);

        bloc->add(ForgotPasswordEmailSubmitted{"a@b.c"});
        QTRY_COMPARE(bloc->state().status, ForgotPasswordStatus::Success);
        bloc->add(ForgotPasswordEmailSubmitted{"a@b.c"});
        // The second submission is still running here, and the message from the first must stay
        // visible meanwhile.
        QCOMPARE(bloc->state().status, ForgotPasswordStatus::Saving);
        QCOMPARE(bloc->state().message, std::optional<QString>("Sent"));
        QTRY_COMPARE(bloc->state().status, ForgotPasswordStatus::Success);
        // A sent email is a success too, but only a completed reset may lead to the login page.
        QVERIFY(!bloc->state().navigateToLogin);

        bloc->add(ResetPasswordSubmitted{"rt", "new-pass1", "new-pass1"});
        QTRY_VERIFY(bloc->state().navigateToLogin);
        QCOMPARE(bloc->state().message, std::optional<QString>("Password updated. You can sign in now."));
    }

    // Under AddressSanitizer: the holder outlives its page while a request
    // is in flight, and what arrives afterwards changes nothing.
    void pageGoneWhileItsRequestIsInFlight()
    {
        FakeWebService service;
        service.on("/api/forgot-password.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}, {"message", "Sent"}});
            // Keeps the request open while the page below is destroyed.
            reply.delayMs = 200;
            return reply;
        });
        TestContainer container(service.url());
        // A weak pointer watches the holder without keeping it alive, so expiry shows that every
        // other owner has let go.
        std::weak_ptr<ForgotPasswordBloc> watch;
        {
            auto page = std::make_unique<PageLike>(container.get<ForgotPasswordBloc>());
            page->bloc().add(ForgotPasswordEmailSubmitted{"a@b.c"});
            // shared_from_this() yields a pointer to a base type, hence the cast. The temporary
            // strong reference is gone once the statement ends.
            watch = std::static_pointer_cast<ForgotPasswordBloc>(page->bloc().shared_from_this());
            // The saving state was emitted during add(), which gives exactly one rebuild before
            // any answer.
            QCOMPARE(page->rebuilds, 1);
            // The request must have arrived before the scope ends and destroys the page, or
            // nothing would be in flight.
            QVERIFY(service.waitForRequests("/api/forgot-password.php"));
        }
        QVERIFY(!watch.expired()); // kept alive by its own request
        // When the delayed reply is done the last reference goes, so the holder is freed and not
        // leaked.
        QTRY_VERIFY(watch.expired());
    }
};

KIRU_TEST_GUILESS_MAIN(TestAuthBloc)
#include "tst_auth_bloc.moc"
