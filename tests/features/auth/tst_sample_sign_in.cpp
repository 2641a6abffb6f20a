#include <QtTest>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/sample_service_fixture.h"
#include "support/test_container.h"

using namespace kiru;
using namespace kiru::test;

// The sign-in pages against the sample web service that scripts/run starts.
class TestSampleSignIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void telegramSignInLeadsThroughProfileCompletion()
    {
        SampleService sample;
        TestContainer container(sample.url());
        QNetworkAccessManager browser;
        container.launcher->onOpen = [&browser](const QUrl &url) { browse(browser, url); };
        KiruBooksApp app(container.locator);
        app.resize(1280, 860);
        app.show();
        auto auth = container.get<AuthBloc>();
        QTRY_COMPARE(auth->state().status, AuthStatus::Unauthenticated);

        app.router().go("/login");
        QWidget *telegram = nullptr;
        QTRY_VERIFY((telegram = app.router().currentPage()->findChild<QWidget *>("telegramSignInButton")));
        QTRY_VERIFY(telegram->isVisible());
        QTest::mouseClick(telegram, Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(auth->state().isAuthenticated(), 10000);
        QTRY_COMPARE(app.router().location(), QStringLiteral("/complete-profile"));
        QWidget *page = app.router().currentPage();
        auto *email = page->findChild<KiruTextField *>("completeEmailField");
        auto *phone = page->findChild<KiruTextField *>("completePhoneField");
        QCOMPARE(email->text(), QString()); // the placeholder address is no address
        QTest::keyClicks(phone->lineEdit(), "0912 345 678");
        QTest::keyClicks(email->lineEdit(), "dawit@example.com");
        QTest::mouseClick(page->findChild<QWidget *>("saveProfileButton"), Qt::LeftButton);
        QTRY_VERIFY(!auth->state().user->needsProfile);
        QCOMPARE(auth->state().user->email, QStringLiteral("dawit@example.com"));

        // Completed: the rest of the app opens again.
        app.router().go("/home");
        QTRY_COMPARE(app.router().location(), QStringLiteral("/home"));
    }

    void aResetLinkSetsANewPassword()
    {
        SampleService sample;
        TestContainer container(sample.url());
        KiruBooksApp app(container.locator);
        app.resize(1280, 860);
        app.show();
        auto auth = container.get<AuthBloc>();
        QTRY_COMPARE(auth->state().status, AuthStatus::Unauthenticated);
        const auto *account = sample.store.accountByEmail(QString::fromLatin1(sample::SampleStore::kSampleEmail));
        const QString token = sample::resetTokenFor(*account);

        app.router().go("/reset-password?token=" + token);
        QWidget *page = nullptr;
        QTRY_VERIFY((page = app.router().currentPage()) && page->findChild<KiruTextField *>("newPasswordField"));
        QTest::keyClicks(page->findChild<KiruTextField *>("newPasswordField")->lineEdit(), "a new password");
        QTest::keyClicks(page->findChild<KiruTextField *>("confirmPasswordField")->lineEdit(), "a new password");
        QTest::keyClick(page->findChild<KiruTextField *>("confirmPasswordField")->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(app.router().location(), QStringLiteral("/login"));
        QCOMPARE(account->password, QStringLiteral("a new password"));
        QVERIFY(sample::resetTokenFor(*account) != token); // the link works once
    }

    void registrationSignsTheNewAccountIn()
    {
        SampleService sample;
        TestContainer container(sample.url());
        KiruBooksApp app(container.locator);
        app.resize(1280, 900);
        app.show();
        auto auth = container.get<AuthBloc>();
        QTRY_COMPARE(auth->state().status, AuthStatus::Unauthenticated);

        app.router().go("/register");
        QWidget *page = nullptr;
        QTRY_VERIFY((page = app.router().currentPage()) && page->findChild<KiruTextField *>("registerEmailField"));
        const auto type = [page](const char *name, const QString &text) {
            QTest::keyClicks(page->findChild<KiruTextField *>(name)->lineEdit(), text);
        };
        type("registerFullNameField", "Hanna Girma");
        type("registerEmailField", "hanna@example.com");
        type("registerPhoneField", "0722 334 455");
        type("registerPasswordField", "a good password");
        page->findChild<QAbstractButton *>("adultConfirmBox")->click();
        page->findChild<QAbstractButton *>("termsAcceptBox")->click();
        page->findChild<QAbstractButton *>("createAccountSubmit")->click();

        QTRY_VERIFY_WITH_TIMEOUT(auth->state().isAuthenticated(), 10000);
        QCOMPARE(auth->state().user->phone.value_or(QString()), QStringLiteral("0722334455"));
        QTRY_COMPARE(app.router().location(), QStringLiteral("/home"));
    }
};

QTEST_MAIN(TestSampleSignIn)
#include "tst_sample_sign_in.moc"
