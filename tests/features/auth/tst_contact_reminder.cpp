/*
 * Checks the form rules for phone, e-mail, name and password, the rule that decides who is
 * reminded of missing contact details, and the reminder dialog in a running app. The field checks
 * return an optional error text, and the tables compare that text or a marker for a valid field.
 * The dialog tests start the app with a prepared account, wait for the dialog, click one of its
 * buttons and look at what follows. Where no dialog may appear, they first wait for the sign-in
 * state and then give a wrong dialog a moment to open.
 */
#include <QtTest>

#include "core/widgets/forms/account_field_checks.h"
#include "core/widgets/forms/form_test_window.h"
#include "features/auth/domain/entities/user_contact_details.h"
#include "features/auth/domain/entities/user_entity.h"
#include "features/auth/presentation/widgets/contact_reminder_listener.h"
#include "sign_in_app_fixture.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Stands for "no error" in the tables, so that a field accepted by mistake is readable in the test
// output.
const QString kNone = QStringLiteral("<valid>");

QString shown(const std::optional<QString> &error)
{
    return error.value_or(kNone);
}

} // namespace

class TestContactReminder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. Test mode moves the standard paths to separate locations,
    // so the app started below does not touch the files of the real user.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Registration takes Ethiopian mobile numbers alone; completion takes any
    // number of nine digits or more.
    void phoneChecks_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("completion");
        const QString format = QStringLiteral("Use 09XXXXXXXX or 07XXXXXXXX");
        const QString wrong = QStringLiteral("That phone number does not look right.");
        QTest::newRow("blanks between groups") << "09 11 22 33 44" << kNone << kNone;
        QTest::newRow("dashes, 07") << "07-1122-3344" << kNone << kNone;
        // Twelve digits are enough for completion, but registration wants the local form that
        // starts with 09 or 07.
        QTest::newRow("country code") << "+251 911 223 344" << format << kNone;
        QTest::newRow("08") << "0811223344" << format << kNone;
        // Eight digits fall short of both rules, and each check has its own wording for it.
        QTest::newRow("eight digits") << "0911 2233" << format << wrong;
        QTest::newRow("empty") << "  "
                               << "Phone number is required"
                               << "Enter your phone number.";
    }
    void phoneChecks()
    {
        QFETCH(QString, phone);
        QFETCH(QString, registration);
        QFETCH(QString, completion);
        QCOMPARE(shown(checkMobilePhone(phone)), registration);
        QCOMPARE(shown(checkContactPhone(phone)), completion);
    }

    void textChecks()
    {
        QCOMPARE(shown(checkEmail("  ")), QStringLiteral("Email is required"));
        QCOMPARE(shown(checkEmail("a@b")), QStringLiteral("Enter a valid email address"));
        // Blanks inside the address are an error, while the outer ones in the next line are
        // ignored.
        QCOMPARE(shown(checkEmail("a b@c.de")), QStringLiteral("Enter a valid email address"));
        QCOMPARE(shown(checkEmail(" a@b.c ")), kNone);
        QCOMPARE(shown(checkContactEmail("a@@b.c")), QStringLiteral("That email address does not look right."));
        // One letter is left after trimming, which is too short for a name.
        QCOMPARE(shown(checkFullName("A  ")), QStringLiteral("Enter your full name"));
        // Seven characters with the blank counted, so one too few. The next password has eight in
        // the same way and passes, which shows that the blank at the end is counted and not
        // trimmed.
        QCOMPARE(shown(checkNewPassword("seven7 ")), QStringLiteral("Use at least 8 characters"));
        QCOMPARE(shown(checkNewPassword("sevenc7 ")), kNone);
        // Signing in sets no rule for the length, so even a single blank is accepted.
        QCOMPARE(shown(checkSignInPassword(" ")), kNone);
    }

    void whoIsReminded_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("needsProfile");
        QTest::addColumn<bool>("reminded");
        QTest::newRow("complete") << "a@b.et"
                                  << "0911" << false << false;
        QTest::newRow("no phone") << "a@b.et"
                                  << "" << false << true;
        QTest::newRow("blank phone") << "a@b.et"
                                     << "  " << false << true;
        // An address of this form counts as missing, although it has an @ and the phone is there.
        QTest::newRow("placeholder e-mail") << "tg-1@telegram.kirubooks.invalid"
                                            << "0911" << false << true;
        QTest::newRow("no @") << "telegram-user"
                              << "0911" << false << true;
        // needsProfile silences the reminder even though both fields are empty.
        QTest::newRow("needs completion") << ""
                                          << "" << true << false;
    }
    void whoIsReminded()
    {
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(bool, needsProfile);
        QFETCH(bool, reminded);
        UserEntity user;
        user.email = email;
        // An empty cell becomes an absent phone, while "  " is passed on as a value, so the table
        // covers both kinds of missing number.
        user.phone = phone.isEmpty() ? std::nullopt : std::optional<QString>(phone);
        user.needsProfile = needsProfile;
        QCOMPARE(needsContactReminder(user), reminded);
    }

    void theReminderAppearsOncePerShell()
    {
        FakeAccount account;
        // Taken away before the app is built, so the very first sign-in already lacks a phone.
        account.phone.reset();
        SignInApp f(account, true);
        QTRY_VERIFY(openDialog("contactReminderDialog"));
        saveSnapshot(openDialog("contactReminderDialog"), "contact_reminder");
        QTest::mouseClick(openDialog("contactReminderDialog")->findChild<QPushButton *>("askLaterButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(!openDialog("contactReminderDialog"));
        // The listener remembers the dismissal itself, and this is what keeps the second user from
        // being asked.
        auto *listener = f.app->findChild<ContactReminderListener *>();
        QVERIFY(listener && listener->dismissed());

        // Another user signs in while the shell stays: no second question.
        f.account.email = QStringLiteral("other@kirubooks.test");
        f.auth()->add(AuthCheckRequested{});
        // The second user has to have arrived before the short wait begins. Otherwise the wait
        // could pass while the first user is still signed in and prove nothing.
        QTRY_COMPARE(f.auth()->state().user->email, QStringLiteral("other@kirubooks.test"));
        // No question may follow: a short moment for a wrong one to open.
        QTest::qWait(100);
        QVERIFY(!openDialog("contactReminderDialog"));
    }

    void updateProfileOpensTheProfileEditor()
    {
        FakeAccount account;
        // The placeholder address alone sets off the reminder here; the phone is left as the
        // account has it by default.
        account.email = QStringLiteral("tg-5@telegram.kirubooks.invalid");
        SignInApp f(account, true);
        QTRY_VERIFY(openDialog("contactReminderDialog"));
        QTest::mouseClick(openDialog("contactReminderDialog")->findChild<QPushButton *>("updateProfileButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(f.visited.contains(QStringLiteral("/profile/edit")));
        QVERIFY(!openDialog("contactReminderDialog"));
    }

    void completeAccountsAreNotAsked()
    {
        SignInApp f({}, true);
        // Before the sign-in is complete no reminder is due, so a check made earlier would pass
        // for the wrong reason.
        QTRY_VERIFY(f.auth()->state().isAuthenticated());
        // No question may follow: a short moment for a wrong one to open.
        QTest::qWait(150);
        QVERIFY(!openDialog("contactReminderDialog"));
    }
};

KIRU_TEST_MAIN(TestContactReminder)
#include "tst_contact_reminder.moc"
