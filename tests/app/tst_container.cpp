/*
 * Checks the dependency container: which objects exist right after start-up, which types are
 * shared and which are built anew, what a refused token does to the session, and what a failed
 * set-up leaves behind. The first two tests each build a TestContainer on a FakeWebService of
 * their own, so no session or token carries over. The last one calls initDependencies on a bare
 * ServiceLocator, because it needs a settings path that cannot be opened.
 */
#include <QtTest>

#include "core/storage/app_local_storage.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/states/forgot_password_bloc.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/presentation/states/account_settings_blocs.h"
#include "features/profile/presentation/states/notifications_bloc.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "support/fake_web_service.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Both returned pointers live until the comparison ends, so a second object cannot reuse the
// address of a freed first one and pass for the same.
template <typename T> bool distinctEachTime(TestContainer &container)
{
    return container.get<T>() != container.get<T>();
}

template <typename T> bool sameEachTime(TestContainer &container)
{
    return container.get<T>() == container.get<T>();
}

} // namespace

class TestContainerSetup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyTheClientExistsAfterStartUp()
    {
        FakeWebService service;
        TestContainer container(service.url());
        const ServiceLocator &locator = container.locator;
        QVERIFY(locator.isCreated<ApiClient>());
        QVERIFY(!locator.isCreated<AuthBloc>());
        QVERIFY(!locator.isCreated<UnreadBadgeCubit>());
        QVERIFY(!locator.isCreated<AppLocalStorage>());
        QVERIFY(!locator.isCreated<AuthRepository>());
        QVERIFY(!locator.isCreated<ProfileRepository>());

        // These calls create what they ask for, so they have to stay below the isCreated checks.
        QVERIFY(sameEachTime<AuthBloc>(container));
        QVERIFY(sameEachTime<UnreadBadgeCubit>(container));
        QVERIFY(sameEachTime<AppLocalStorage>(container));
        QVERIFY(sameEachTime<UrlLauncher>(container));
        QVERIFY(distinctEachTime<ForgotPasswordBloc>(container));
        QVERIFY(distinctEachTime<EditProfileBloc>(container));
        QVERIFY(distinctEachTime<AccountSecurityBloc>(container));
        QVERIFY(distinctEachTime<PayoutMethodsBloc>(container));
        QVERIFY(distinctEachTime<NotificationsBloc>(container));
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(container.get<UrlLauncher>(), std::static_pointer_cast<UrlLauncher>(container.launcher));
    }

    // A 401 to a request that carried the token signs out, creating AuthBloc
    // when nothing had asked for it yet.
    void refusedTokenSignsOutAndEmptiesTheStore_data()
    {
        QTest::addColumn<bool>("signedInFirst");
        QTest::newRow("before AuthBloc exists") << false;
        QTest::newRow("after a good session check") << true;
    }
    void refusedTokenSignsOutAndEmptiesTheStore()
    {
        QFETCH(bool, signedInFirst);
        FakeWebService service;
        service.reply("/api/me.php", {{"success", true}, {"user", QJsonObject{{"user_id", 7}}}});
        service.reply("/api/notifications.php", {{"success", false}, {"message", "Token expired"}}, 401);
        TestContainer container(service.url());
        container.storeToken("stored");
        if (signedInFirst) {
            auto bloc = container.get<AuthBloc>();
            bloc->add(AuthCheckRequested{});
            // Waits for the check to settle, so that the 401 below meets a signed-in session and
            // not one still loading.
            QTRY_COMPARE(bloc->state().status, AuthStatus::Authenticated);
        }

        const auto counts = runTask(container.get<ProfileRepository>()->getUnreadCounts());
        QCOMPARE(counts.value->left().message, QStringLiteral("Token expired"));
        // Has to come before the next line, whose get would itself create the bloc and hide that
        // the 401 had not.
        QVERIFY(container.locator.isCreated<AuthBloc>());
        QTRY_COMPARE(container.get<AuthBloc>()->state(), AuthState::signedOut());
        // Read once, without a retry: the token must already be gone when the state reads signed
        // out.
        QVERIFY(!container.storedToken());
    }

    void storeThatCannotBeOpenedRegistersNothing()
    {
        QTemporaryDir folder;
        // A plain file takes the name that "file/settings.ini" needs for its folder, so the
        // settings cannot be stored there. Opening it for writing is what puts it on disk.
        QFile blocker(folder.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        ContainerConfig config;
        config.apiBaseUrl = closedPortUrl();
        config.secureStore = std::make_shared<InMemorySecureStore>();
        config.settingsFile = folder.filePath("file/settings.ini");
        ServiceLocator locator;
        QVERIFY_THROWS_EXCEPTION(KeyValueStoreError, initDependencies(config, locator));
        QCOMPARE(locator.registrationCount(), 0);
    }
};

KIRU_TEST_GUILESS_MAIN(TestContainerSetup)
#include "tst_container.moc"
