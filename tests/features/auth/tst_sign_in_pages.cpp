/*
 * Tests the sign-in, registration, password recovery and profile completion pages against a
 * scripted service. Each page test builds a fresh SignInApp, sets the replies it needs, lets the
 * app settle and then navigates by route. Input goes in through named widgets, and the outcome is
 * checked on several sides: the errors and messages shown, the JSON that was sent, the auth state
 * and the route. Plain QCOMPARE is used where the result must be there as soon as the click
 * returns, and the QTRY forms where a reply or a route change has to arrive first.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/routes/auth_routes.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/presentation/pages/desktop_sign_in_page.h"
#include "features/auth/presentation/pages/login_page.h"
#include "features/auth/presentation/pages/register_page.h"
#include "features/auth/presentation/widgets/social_sign_in_button.h"
#include "sign_in_app_fixture.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A page without a scope counts as not dirty, so a null scope gives false instead of a crash.
bool isDirty(QWidget *page)
{
    ConfirmPopScope *scope = ConfirmPopScope::of(page);
    return scope && scope->isDirty();
}

} // namespace

class TestSignInPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test; from then on QStandardPaths points at test
    // locations, away from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Compares whole lists, so a route that is added, dropped or moved fails here and the expected
    // list has to be updated with it.
    void theSignInRoutesComeInTheirOrder()
    {
        QStringList paths;
        for (const AppRoute &route : authAndBridgeRoutes())
            paths << route.path;
        QCOMPARE(paths, QStringList({"/auth/desktop", "/login", "/register", "/forgot-password", "/reset-password",
                                     "/auth/telegram", "/complete-profile", "/webview"}));
    }

    void loginChecksFieldsAndShowsTheServiceMessage()
    {
        SignInApp f;
        QTRY_VERIFY(f.settled());
        f.router().go("/login");
        QTRY_VERIFY(qobject_cast<LoginPage *>(f.page()));
        f.snap("login");

        // Submits with both fields empty. The errors are read straight after the click, so field
        // checks must run synchronously and stop the form before a request goes out.
        f.click("emailSignInButton");
        QCOMPARE(f.field("loginEmailField")->shownError(), QStringLiteral("Email is required"));
        QCOMPARE(f.field("loginPasswordField")->shownError(), QStringLiteral("Enter your password"));
        QVERIFY(f.service.requestsTo("/api/login.php").isEmpty());

        // The spaces are deliberate: the address must be sent trimmed, while the password must
        // keep its trailing space, since a space can be part of a password.
        f.type("loginEmailField", "  reader@kirubooks.test ");
        f.type("loginPasswordField", "wrong ");
        QVERIFY(isDirty(f.page()));
        f.click("emailSignInButton");
        QTRY_COMPARE(currentSnackBarText(f.page()), QStringLiteral("Invalid email or password"));
        const QJsonObject sent = f.service.last("/api/login.php").json();
        QCOMPARE(sent.value("email").toString(), QStringLiteral("reader@kirubooks.test"));
        QCOMPARE(sent.value("password").toString(), QStringLiteral("wrong "));
        // A refused sign-in leaves the typed password in place, still masked, so the user can
        // correct it.
        QCOMPARE(f.field("loginPasswordField")->text(), QStringLiteral("wrong "));
        QCOMPARE(f.field("loginPasswordField")->lineEdit()->echoMode(), QLineEdit::Password);
        f.click("passwordVisibilityToggle");
        QCOMPARE(f.field("loginPasswordField")->lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(f.find("passwordVisibilityToggle")->toolTip(), QStringLiteral("Hide password"));

        // With the form collapsed, typed text no longer holds the user back.
        f.click("emailFormToggle");
        QCOMPARE(f.find<QPushButton>("emailFormToggle")->text(), QStringLiteral("Continue with email"));
        // Checked before the form has to be hidden: the dirty flag must drop at once, while the
        // hiding itself may take a moment, hence the QTRY on the next line.
        QVERIFY(!isDirty(f.page()));
        QTRY_VERIFY(!f.find("emailSignInForm")->isVisible());
    }

    void signingInByEmailLandsOnNext()
    {
        SignInApp f;
        // Holds the login reply back for 400 ms, so the loading state below can be seen before the
        // sign-in finishes.
        f.loginDelayMs = 400;
        QTRY_VERIFY(f.settled());
        f.router().go("/login?next=/wallet");
        QTRY_VERIFY(qobject_cast<LoginPage *>(f.page()));
        f.type("loginEmailField", "reader@kirubooks.test");
        f.type("loginPasswordField", "secret pass ");
        QTest::keyClick(f.field("loginPasswordField")->lineEdit(), Qt::Key_Return);

        // Only the e-mail button spins; everything else waits.
        QTRY_VERIFY(f.find<CustomButton>("emailSignInButton")->isLoading());
        auto *google = f.find<SocialSignInButton>("googleSignInButton");
        // Disabled but not busy: the Google button waits without claiming that its own sign-in is
        // running.
        QVERIFY(!google->isEnabled() && !google->isBusy());
        QVERIFY(!f.find<SocialSignInButton>("telegramSignInButton")->isEnabled());
        QVERIFY(!f.find("emailFormToggle")->isEnabled());

        QTRY_VERIFY(f.auth()->state().isAuthenticated());
        // Looks in the visited routes, not at the current location, so the check holds even if the
        // router has moved on from /wallet.
        QTRY_VERIFY(f.visited.contains(QStringLiteral("/wallet")));
        QVERIFY(!qobject_cast<LoginPage *>(f.page()));
    }

    void browserSignInHandsTheTokenToTheLoginPage()
    {
        SignInApp f;
        QTRY_VERIFY(f.settled());
        f.router().go("/login");
        QTRY_VERIFY(qobject_cast<LoginPage *>(f.page()));
        // Must be set before the click, because the click starts the browser sign-in that delivers
        // this token.
        f.browserSignsInWith("tok-browser");
        f.click("telegramSignInButton");

        QTRY_VERIFY(f.auth()->state().isAuthenticated());
        // The desktop page may already be gone by now, so its visit is proved from the recorded
        // routes.
        QVERIFY(f.visited.contains(QStringLiteral("/auth/desktop?provider=telegram")));
        // value(0) gives an empty QUrl if nothing was opened, so the path comparison fails instead
        // of reading past the list.
        const QUrl opened = f.container->launcher->opened.value(0);
        QCOMPARE(opened.path(), QStringLiteral("/auth/desktop-login"));
        QCOMPARE(QUrlQuery(opened).queryItemValue("provider"), QStringLiteral("telegram"));
        QCOMPARE(f.container->storedToken().value_or(QString()), QStringLiteral("tok-browser"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
    }

    void cancellingTheBrowserSignInChangesNothing()
    {
        SignInApp f;
        QTRY_VERIFY(f.settled());
        f.router().go("/login");
        QTRY_VERIFY(qobject_cast<LoginPage *>(f.page()));
        // No browser answer is set up in this test, so the sign-in stays pending until it is
        // cancelled.
        f.click("googleSignInButton");
        QTRY_VERIFY(qobject_cast<DesktopSignInPage *>(f.page()));
        QTRY_COMPARE(f.container->launcher->opened.size(), 1);
        QCOMPARE(f.find<QLabel>("desktopSignInMessage")->text(), QString::fromLatin1(DesktopSignInPage::kInstruction));
        f.snap("desktop_sign_in");
        // Start-up may already have asked for the session, so the test compares against this count
        // and not against zero.
        const int checks = f.service.requestsTo("/api/me.php").size();

        f.click("desktopSignInCancel");
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login"));
        // No session check may follow: a short moment for a wrong one to start.
        QTest::qWait(100);
        QCOMPARE(f.auth()->state().status, AuthStatus::Unauthenticated);
        QCOMPARE(f.service.requestsTo("/api/me.php").size(), checks);
        QVERIFY(f.find<SocialSignInButton>("googleSignInButton")->isEnabled());
    }

    void browserSignInShowsFailuresAndTriesAgain()
    {
        SignInApp f;
        // Makes browser sign-in unavailable for the first attempt; it is switched on again before
        // the retry.
        f.websiteReady = false;
        QTRY_VERIFY(f.settled());
        f.router().go("/auth/desktop");
        QTRY_COMPARE(f.find<QLabel>("desktopSignInMessage")->text(),
                     QStringLiteral("Browser sign-in is currently unavailable. Please use email and password."));
        QTRY_VERIFY(f.find("desktopSignInRetry")->isVisible());
        QVERIFY(!f.find("desktopSignInProgress")->isVisible());
        // Nothing was opened during the failure, so the first entry read after the retry is the
        // one the retry opened.
        QVERIFY(f.container->launcher->opened.isEmpty());

        // Opened by its address, the page hands the token to the session itself.
        f.websiteReady = true;
        f.browserSignsInWith("tok-direct");
        f.click("desktopSignInRetry");
        QTRY_VERIFY(f.auth()->state().isAuthenticated());
        // The page was opened without a provider in its address, and the website is then asked for
        // "email".
        QCOMPARE(QUrlQuery(f.container->launcher->opened.value(0)).queryItemValue("provider"), QStringLiteral("email"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
    }

    void telegramPageOpensTheWebsite()
    {
        SignInApp f;
        QTRY_VERIFY(f.settled());
        f.router().go("/auth/telegram");
        f.click("telegramAuthOpen");
        QCOMPARE(f.container->launcher->opened.value(0).path(), QStringLiteral("/auth/telegram-mobile"));
        f.click("telegramAuthUseEmail");
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login"));
    }

    void registrationChecksAndSendsTheForm()
    {
        SignInApp f;
        // Answers success with a message but no token or user, so the page must show the text and
        // stay where it is instead of signing in.
        f.service.on("/api/register.php", [](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"message", "Check your inbox to verify your email first."}});
        });
        QTRY_VERIFY(f.settled());
        f.router().go("/register");
        QTRY_VERIFY(f.field("registerFullNameField"));
        f.snap("register");

        // Ticking and unticking must end up not dirty: the state is compared with the starting
        // one, not remembered as touched.
        f.find<QCheckBox>("termsAcceptBox")->click();
        QVERIFY(isDirty(f.page()));
        f.find<QCheckBox>("termsAcceptBox")->click();
        QVERIFY(!isDirty(f.page()));

        // Three values that must fail: "A  " is three characters long but not a name, the +251
        // form is refused on this page, and "seven7 " has seven characters with its space counted,
        // one short of eight.
        f.type("registerFullNameField", "A  ");
        f.type("registerEmailField", " new@kirubooks.test");
        f.type("registerPhoneField", "+251 911 223 344");
        f.type("registerPasswordField", "seven7 ");
        f.click("createAccountSubmit");
        QCOMPARE(f.field("registerFullNameField")->shownError(), QStringLiteral("Enter your full name"));
        QCOMPARE(f.field("registerPhoneField")->shownError(), QStringLiteral("Use 09XXXXXXXX or 07XXXXXXXX"));
        QCOMPARE(f.field("registerPasswordField")->shownError(), QStringLiteral("Use at least 8 characters"));

        // Typing adds to what is in the field, so the old text is cleared first. The password is
        // left alone on purpose: "seven7 " plus "x" makes eight characters.
        f.field("registerFullNameField")->lineEdit()->clear();
        f.type("registerFullNameField", "Abebe Kebede");
        f.field("registerPhoneField")->lineEdit()->clear();
        // Spaces and the dash are dropped before sending, so "09 11-22 33 44" arrives as
        // 0911223344.
        f.type("registerPhoneField", "09 11-22 33 44");
        f.type("registerPasswordField", "x");
        // Ticks one of the two boxes, so the fields now pass and the tick reminder is all that
        // blocks the form.
        f.find<QCheckBox>("adultConfirmBox")->click();
        f.click("createAccountSubmit");
        QCOMPARE(currentSnackBarText(f.page()), QString::fromLatin1(RegisterPage::kTickReminder));
        // Nothing may be sent: a short moment for a wrong request to arrive.
        QTest::qWait(100);
        QVERIFY(f.service.requestsTo("/api/register.php").isEmpty());

        f.find<QCheckBox>("termsAcceptBox")->click();
        f.click("createAccountSubmit");
        QTRY_COMPARE(currentSnackBarText(f.page()), QStringLiteral("Check your inbox to verify your email first."));
        const QJsonObject sent = f.service.last("/api/register.php").json();
        QCOMPARE(sent.value("full_name").toString(), QStringLiteral("Abebe Kebede"));
        QCOMPARE(sent.value("email").toString(), QStringLiteral("new@kirubooks.test"));
        QCOMPARE(sent.value("phone").toString(), QStringLiteral("0911223344"));
        QCOMPARE(sent.value("password").toString(), QStringLiteral("seven7 x"));
        QCOMPARE(f.router().location(), QStringLiteral("/register"));
        // Trimming applies to the sent value alone; the field still shows the leading space as it
        // was typed.
        QCOMPARE(f.field("registerEmailField")->text(), QStringLiteral(" new@kirubooks.test"));
    }

    // Qt Test pairs this with recoveryModes() by the _data suffix and runs that test once for each
    // row.
    void recoveryModes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::newRow("no token") << "/reset-password"
                                  << "Forgot password";
        // An empty token counts as no token, so this must show the request form and not the new
        // password form.
        QTest::newRow("empty token") << "/forgot-password?token="
                                     << "Forgot password";
        QTest::newRow("token") << "/reset-password?token=abc"
                               << "Set new password";
    }
    void recoveryModes()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        SignInApp f;
        QTRY_VERIFY(f.settled());
        f.router().go(location);
        QTRY_VERIFY(f.page() && f.page()->findChild<KiruAppBar *>());
        QCOMPARE(f.page()->findChild<KiruAppBar *>()->title(), title);
        // Compares two booleans, so it checks both ways: the email field must exist in request
        // mode and be absent when a password is being set.
        QCOMPARE(f.field("resetEmailField") != nullptr, title == QLatin1String("Forgot password"));
    }

    void recoveryRequestKeepsTheUserOnThePage()
    {
        SignInApp f;
        f.service.on("/api/forgot-password.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}, {"message", "Check your inbox."}});
            // The 200 ms delay keeps the second request open long enough to check the waiting
            // state further down.
            reply.delayMs = 200;
            return reply;
        });
        QTRY_VERIFY(f.settled());
        f.router().go("/forgot-password");
        QTRY_VERIFY(f.field("resetEmailField"));
        f.type("resetEmailField", " reader@kirubooks.test ");
        f.find<FormSubmitBar>("forgotPasswordSubmitBar")->button()->click();
        QTRY_COMPARE(f.find<QLabel>("resetMessage")->text(), QStringLiteral("Check your inbox."));
        QCOMPARE(f.service.last("/api/forgot-password.php").json().value("email").toString(),
                 QStringLiteral("reader@kirubooks.test"));

        // A second request keeps the first answer in view while it runs.
        f.find<FormSubmitBar>("forgotPasswordSubmitBar")->button()->click();
        QTRY_COMPARE(f.find<FormSubmitBar>("forgotPasswordSubmitBar")->buttonText(),
                     QStringLiteral("Please wait\u2026"));
        QVERIFY(f.find("resetMessageBox")->isVisible());
        QVERIFY(ConfirmPopScope::of(f.page())->isSaving());
        // Waits for the second reply before the test ends, then confirms that a successful request
        // does not navigate away.
        QTRY_VERIFY(!f.find<FormSubmitBar>("forgotPasswordSubmitBar")->isBusy());
        QCOMPARE(f.router().location(), QStringLiteral("/forgot-password"));
    }

    void resetSetsThePasswordThenReturnsToLogin()
    {
        SignInApp f;
        f.service.on("/api/forgot-password.php", [](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"message", "Password updated. You can sign in now."}});
        });
        QTRY_VERIFY(f.settled());
        f.router().go("/reset-password?token=tok-reset");
        QTRY_VERIFY(f.field("newPasswordField"));
        f.snap("reset_password");
        f.type("newPasswordField", "brand new pw");
        // The extra trailing space must count as a mismatch, which shows that passwords are
        // compared untrimmed. The Backspace below removes it, and that edit alone must clear the
        // error.
        f.type("confirmPasswordField", "brand new pw ");
        f.find<FormSubmitBar>("forgotPasswordSubmitBar")->button()->click();
        QCOMPARE(f.field("confirmPasswordField")->shownError(), QStringLiteral("Passwords do not match"));
        QTest::keyClick(f.field("confirmPasswordField")->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(f.field("confirmPasswordField")->shownError(), QString());

        QElapsedTimer clock;
        // Started before the click, so the time measured at the end covers the request as well as
        // the pause in which the message stays readable.
        clock.start();
        f.find<FormSubmitBar>("forgotPasswordSubmitBar")->button()->click();
        QTRY_COMPARE(f.find<QLabel>("resetMessage")->text(), QStringLiteral("Password updated. You can sign in now."));
        const QJsonObject sent = f.service.last("/api/forgot-password.php").json();
        QCOMPARE(sent.value("token").toString(), QStringLiteral("tok-reset"));
        QCOMPARE(sent.value("password_confirmation").toString(), QStringLiteral("brand new pw"));
        // Read right after the message appears: the page must still be here, and the move to the
        // login comes later, at least 800 ms after the submit.
        QCOMPARE(f.router().location(), QStringLiteral("/reset-password?token=tok-reset"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login"));
        QVERIFY(clock.elapsed() >= 800);
    }

    void completionPrefillsSavesAndReloadsTheUser()
    {
        FakeAccount account;
        // A placeholder address: the page must show an empty email field for it, so the user has
        // to enter a real one.
        account.email = QStringLiteral("tg-42@telegram.kirubooks.invalid");
        account.needsProfile = true;
        // Started this way the app reaches /complete-profile with no sign-in step, because the
        // account still needs its profile.
        SignInApp f(account, true);
        // Refuses a phone that starts with "+" and accepts others. On success it updates
        // f.account, so a later session check can report the completed profile.
        f.service.on("/api/complete-profile.php", [&f](const HttpRequest &request) {
            if (request.json().value("phone").toString().startsWith("+"))
                return HttpReply::json({{"success", false}, {"message", "That number is taken."}});
            f.account.email = request.json().value("email").toString();
            f.account.needsProfile = false;
            return HttpReply::json({{"success", true}, {"user", f.account.user()}});
        });
        QTRY_COMPARE(f.router().location(), QStringLiteral("/complete-profile"));
        QTRY_VERIFY(f.field("completeEmailField"));
        f.snap("complete_profile");
        QCOMPARE(f.field("completeEmailField")->text(), QString());
        QCOMPARE(f.field("completePhoneField")->text(), QStringLiteral("0911234567"));
        // Prefilling the phone must not count as an edit, or leaving an untouched page would ask
        // for confirmation.
        QVERIFY(!isDirty(f.page()));

        f.field("completePhoneField")->lineEdit()->clear();
        f.type("completePhoneField", "0911 2345");
        QCOMPARE(f.field("completePhoneField")->shownError(), QString()); // checked on saving only
        f.click("saveProfileButton");
        QCOMPARE(f.field("completePhoneField")->shownError(), QStringLiteral("That phone number does not look right."));
        QCOMPARE(f.field("completeEmailField")->shownError(), QStringLiteral("Enter your email address."));

        f.field("completePhoneField")->lineEdit()->clear();
        // Unlike on the register page, the +251 form passes the field check here; the refusal
        // comes from the handler above and shows as a page error, with the form still dirty.
        f.type("completePhoneField", "+251 911 234 567");
        f.type("completeEmailField", "dawit@example.com ");
        f.click("saveProfileButton");
        QTRY_COMPARE(f.find<QLabel>("completeProfileError")->text(), QStringLiteral("That number is taken."));
        QVERIFY(f.find("completeProfileError")->isVisible());
        QVERIFY(isDirty(f.page()));

        f.field("completePhoneField")->lineEdit()->clear();
        f.type("completePhoneField", "0911 234 567");
        // Counted just before saving, so the increase by one below shows that a successful save
        // asks the service for the user again.
        const int checks = f.service.requestsTo("/api/me.php").size();
        f.click("saveProfileButton");
        QTRY_COMPARE(f.service.requestsTo("/api/me.php").size(), checks + 1);
        const QJsonObject sent = f.service.last("/api/complete-profile.php").json();
        // The phone is sent with its spaces, unlike in registration, while the email loses its
        // trailing space.
        QCOMPARE(sent.value("phone").toString(), QStringLiteral("0911 234 567"));
        QCOMPARE(sent.value("email").toString(), QStringLiteral("dawit@example.com"));
        QTRY_VERIFY(!f.auth()->state().user->needsProfile);
        QVERIFY(!f.find("completeProfileError")->isVisible());
        // Saving does not navigate by itself; the page stays until something else changes the
        // route.
        QCOMPARE(f.router().location(), QStringLiteral("/complete-profile"));
        // Saved: leaving now asks nothing.
        QVERIFY(!isDirty(f.page()));
    }

    void signingOutInsteadLeavesForTheLogin()
    {
        FakeAccount account;
        // Empties the optional phone, so the page also has to open for an account with no number
        // to prefill.
        account.phone.reset();
        account.needsProfile = true;
        SignInApp f(account, true);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/complete-profile"));
        QTRY_VERIFY(f.find("signOutInsteadButton"));
        f.click("signOutInsteadButton");
        // The session must end first; the route is then expected to follow to the login without
        // another click.
        QTRY_COMPARE(f.auth()->state().status, AuthStatus::Unauthenticated);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login"));
    }
};

KIRU_TEST_MAIN(TestSignInPages)
#include "tst_sign_in_pages.moc"
