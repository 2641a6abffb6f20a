#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QtTest>

#include "features/auth/data/services/desktop_sign_in_service.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/profile/presentation/states/notifications_bloc.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "support/sample_service_fixture.h"
#include "support/task_runner.h"
#include "support/test_container.h"

using namespace kiru;
using namespace kiru::test;

class TestSampleSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signsInWithThePasswordAndReadsNotifications()
    {
        SampleService sample;
        TestContainer container(sample.url());
        auto auth = container.get<AuthBloc>();
        auth->add(AuthLoginSubmitted{sample::SampleStore::kSampleEmail, sample::SampleStore::kSamplePassword});
        QTRY_COMPARE(auth->state().status, AuthStatus::Authenticated);
        QCOMPARE(auth->state().user->email, QString::fromLatin1(sample::SampleStore::kSampleEmail));

        auto notifications = container.get<NotificationsBloc>();
        notifications->add(NotificationsLoadRequested{});
        QTRY_COMPARE(notifications->state().status, NotificationsStatus::Success);
        QCOMPARE(notifications->state().unreadCount(), 2);
        notifications->add(NotificationsMarkAllReadRequested{});
        QTRY_VERIFY(!notifications->state().markingAll);

        auto badge = container.get<UnreadBadgeCubit>();
        runTask(badge->refresh());
        QCOMPARE(badge->state().counts, (UnreadCountsEntity{0, 2}));

        auth->add(AuthLogoutRequested{});
        QTRY_COMPARE(auth->state().status, AuthStatus::Unauthenticated);
        QVERIFY(!container.storedToken());
    }

    void signsInThroughTheBrowser()
    {
        SampleService sample;
        TestContainer container(sample.url());
        QNetworkAccessManager browser;
        container.launcher->onOpen = [&browser](const QUrl &url) { browse(browser, url); };
        auto signIn = std::make_shared<DesktopSignInService>(sample.url(), container.launcher);

        const auto token = runTask(signIn->authenticate("google"));
        QVERIFY(token.finished);
        QVERIFY(token.value && token.value->has_value());

        auto auth = container.get<AuthBloc>();
        auth->add(AuthAccessTokenReceived{**token.value});
        QTRY_COMPARE(auth->state().status, AuthStatus::Authenticated);
        QCOMPARE(container.storedToken(), *token.value);
    }
};

QTEST_GUILESS_MAIN(TestSampleSession)
#include "tst_sample_session.moc"
