/*
 * Runs the real sign-in pages end to end, with a sample web service answering the app. The three
 * tests cover a Telegram sign-in that has to complete its profile, a password reset and a
 * registration. Each builds its own SampleApp and waits for the Unauthenticated status before it
 * navigates, so the start-up session check cannot race with the route under test. Input goes
 * through widgets found by object name on the current page; results are read from the auth state,
 * the router and, for the reset, the service's own store.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/sample_service_fixture.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The app on the sample web service that scripts/run starts, with a browser
// that completes the website's sign-in.
struct SampleApp {
    // Runs after all members are built, so the launcher can be hooked before the window shows and
    // before a test can click a sign-in button.
    SampleApp()
    {
        container.launcher->onOpen = [this](const QUrl &url) { browse(browser, url); };
        app.resize(1280, 900);
        app.show();
    }
    AppRouter &router() { return app.router(); }
    // Null both when no page is up and when the page has no such child, which lets QTRY_VERIFY
    // poll through a route change. Wait for a widget before dereferencing the result.
    template <typename T = QWidget> T *find(const char *name) const
    {
        QWidget *page = app.router().currentPage();
        return page ? page->findChild<T *>(name) : nullptr;
    }

    // The order of these members matters: the container needs the service's URL and the app needs
    // the container's locator. Destruction runs in reverse, so the app goes before the services it
    // uses.
    SampleService sample;
    TestContainer container{sample.url()};
    QNetworkAccessManager browser;
    KiruBooksApp app{container.locator};
    std::shared_ptr<AuthBloc> auth = container.get<AuthBloc>();
};

} // namespace

// The sign-in pages against the sample web service.
class TestSampleSignIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void telegramSignInLeadsThroughProfileCompletion()
    {
        SampleApp f;
        QTRY_COMPARE(f.auth->state().status, AuthStatus::Unauthenticated);
        f.router().go("/login");
        QTRY_VERIFY(f.find("telegramSignInButton") && f.find("telegramSignInButton")->isVisible());
        QTest::mouseClick(f.find("telegramSignInButton"), Qt::LeftButton);

        // The browser round trip gets 10 seconds instead of the default 5.
        QTRY_VERIFY_WITH_TIMEOUT(f.auth->state().isAuthenticated(), 10000);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/complete-profile"));
        auto *email = f.find<KiruTextField>("completeEmailField");
        QCOMPARE(email->text(), QString()); // the placeholder address is no address
        QTest::keyClicks(f.find<KiruTextField>("completePhoneField")->lineEdit(), "0912 345 678");
        QTest::keyClicks(email->lineEdit(), "dawit@example.com");
        QTest::mouseClick(f.find("saveProfileButton"), Qt::LeftButton);
        QTRY_VERIFY(!f.auth->state().user->needsProfile);
        QCOMPARE(f.auth->state().user->email, QStringLiteral("dawit@example.com"));

        // Completed: the rest of the app opens again.
        f.router().go("/home");
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
    }

    void aResetLinkSetsANewPassword()
    {
        SampleApp f;
        QTRY_COMPARE(f.auth->state().status, AuthStatus::Unauthenticated);
        // Points into the sample store, so the password check at the end reads what the service
        // saved, not a copy taken here.
        const auto *account = f.sample.store.accountByEmail(QString::fromLatin1(sample::SampleStore::kSampleEmail));
        const QString token = sample::resetTokenFor(*account);

        f.router().go("/reset-password?token=" + token);
        QTRY_VERIFY(f.find<KiruTextField>("newPasswordField"));
        QTest::keyClicks(f.find<KiruTextField>("newPasswordField")->lineEdit(), "a new password");
        QTest::keyClicks(f.find<KiruTextField>("confirmPasswordField")->lineEdit(), "a new password");
        QTest::keyClick(f.find<KiruTextField>("confirmPasswordField")->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login"));
        QCOMPARE(account->password, QStringLiteral("a new password"));
        QVERIFY(sample::resetTokenFor(*account) != token); // the link works once
    }

    void registrationSignsTheNewAccountIn()
    {
        SampleApp f;
        QTRY_COMPARE(f.auth->state().status, AuthStatus::Unauthenticated);
        f.router().go("/register");
        QTRY_VERIFY(f.find<KiruTextField>("registerEmailField"));
        // Dereferences the field without a check, hence the wait for the register page above.
        const auto type = [&f](const char *name, const QString &text) {
            QTest::keyClicks(f.find<KiruTextField>(name)->lineEdit(), text);
        };
        type("registerFullNameField", "Hanna Girma");
        type("registerEmailField", "hanna@example.com");
        type("registerPhoneField", "0722 334 455");
        type("registerPasswordField", "a good password");
        // click() acts on the button directly, so it works even where the control is scrolled out
        // of view.
        f.find<QAbstractButton>("adultConfirmBox")->click();
        f.find<QAbstractButton>("termsAcceptBox")->click();
        f.find<QAbstractButton>("createAccountSubmit")->click();

        QTRY_VERIFY_WITH_TIMEOUT(f.auth->state().isAuthenticated(), 10000);
        QCOMPARE(f.auth->state().user->phone.value_or(QString()), QStringLiteral("0722334455"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after the class
// definition.
KIRU_TEST_MAIN(TestSampleSignIn)
#include "tst_sample_sign_in.moc"
