/*
 * Drives the profile hub and the edit, security, payout and deletion pages inside the whole
 * running app, with a fake service answering the requests. A test that needs the app builds its
 * own AccountAppFixture, so session, counts and canned replies do not carry over to the next one.
 * Input goes in as key and mouse events through the small helpers; results are read from the
 * page's accessors, the router's location, the snack bar and the recorded requests. Replies and
 * dialog answers are set up before the press that needs them, and work that ends later is awaited
 * with the QTRY checks.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantAnimation>
#include <QtTest>
#include <algorithm>

#include "account_app_fixture.h"
#include "core/updates/app_update_gate.h"
#include "core/widgets/brand/badged_icon_button.h"
#include "core/widgets/brand/brand_hub_menu_row.h"
#include "core/widgets/brand/unread_count_badge.h"
#include "core/widgets/desktop/user_account_menu.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/snack_bar.h"
#include "features/profile/presentation/pages/account_security_page.h"
#include "features/profile/presentation/pages/delete_account_page.h"
#include "features/profile/presentation/pages/edit_profile_page.h"
#include "features/profile/presentation/pages/payout_methods_page.h"
#include "features/profile/presentation/pages/profile_page.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "features/profile/presentation/widgets/profile_header.h"
#include "features/profile/presentation/widgets/profile_photo_button.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The profile, password and payout forms all send here, so the tests tell them apart by the fields
// in the body, not by the address.
const QString kPages = QStringLiteral("/api/app-pages-api.php");

// Titles come in the order findChildren walks the object tree, and the hub test relies on that
// order for its first, last and neighbour checks. Visibility plays no part, so hidden rows are
// listed too.
QStringList rowTitles(QWidget *page)
{
    QStringList titles;
    for (BrandHubMenuRow *row : page->findChildren<BrandHubMenuRow *>())
        titles.append(row->text());
    return titles;
}

// Looks the boxes up by object name and takes the first label inside each, so a box with that name
// must hold a QLabel.
QStringList sectionTitles(QWidget *page)
{
    QStringList titles;
    for (QWidget *box : page->findChildren<QWidget *>(QStringLiteral("profileSectionTitle")))
        titles.append(box->findChild<QLabel *>()->text());
    return titles;
}

// Returns the first row whose text equals the title exactly, or null. Callers use the result
// unchecked, so a title given here has to match the hub's wording and capitals.
BrandHubMenuRow *row(QWidget *page, const QString &title)
{
    for (BrandHubMenuRow *candidate : page->findChildren<BrandHubMenuRow *>()) {
        if (candidate->text() == title)
            return candidate;
    }
    return nullptr;
}

// Replaces a field's text the way a user would, key by key, so that the form's change tracking and
// checks run as they do in use. An empty text just clears a line edit.
void type(KiruTextField *field, const QString &text)
{
    QWidget *editor = field->editor();
    editor->setFocus();
    // Only a line edit gets its old text selected. In any other editor the Delete below removes at
    // most the character after the cursor, so there the helper appends or inserts rather than
    // replaces.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

// Clicks the real button instead of calling the page, so a disabled button blocks the submit here
// as it would for a user. The page must contain a FormSubmitBar; the deletion page is driven
// through its own button instead.
void pressSubmit(QWidget *page)
{
    QTest::mouseClick(page->findChild<FormSubmitBar *>()->button(), Qt::LeftButton);
}

// True once no dialog of that name is left: the question that showed it has
// been answered and settled, so the router takes a new question.
bool noDialogLeft(const QString &dialogName)
{
    // The list includes hidden windows, so a dialog that has closed still counts until its object
    // is destroyed.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(),
                        [&](const QWidget *widget) { return widget->objectName() == dialogName; });
}

// Answers the next confirmation dialog with the named button, once it shows
// (looking again every 20 ms for up to 5 s, so a busy machine does not fail),
// and counts the answer in `answered` when given.
void answerDialog(const QString &dialogName, const QString &button, int *answered = nullptr)
{
    // The callback may run after this function has returned, hence the capture by value. Only the
    // pointer is copied: the counter behind it has to live until the dialog has been answered.
    answerDialogWhenShown(dialogName, button, [=](QWidget *dialog) {
        saveSnapshot(dialog, dialogName);
        if (answered)
            ++*answered;
    });
}

// Finds a button of the account menu, opening the panel first when it is closed. It gives null
// while the menu or the button does not exist, so tests poll it with QTRY_VERIFY before they click
// the result.
QPushButton *accountMenuAction(WholeAppFixture &f, const char *name)
{
    auto *menu = f.app->findChild<UserAccountMenu *>();
    if (!menu)
        return nullptr;
    // The toggle would shut a panel that is already open, and this helper is called repeatedly: by
    // the polling check and again for the click itself.
    if (!menu->isOpen())
        menu->togglePanel();
    return menu->panel()->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot it is named after, whose body then runs once per row.
class TestAccountPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A guest gets an invitation in place of the menu rows, yet the privacy text must stay
    // reachable from there without a detour through sign-in.
    void guestSeesTheInvitation()
    {
        AccountAppFixture f(false);
        auto *page = f.open<ProfilePage>("/profile");
        QVERIFY(!page->showsSignedInHub());
        QCOMPARE(f.find<QLabel>("guestInvitation")->text(), QStringLiteral("Sign in to manage your account"));
        QVERIFY(rowTitles(page).isEmpty());
        saveSnapshot(f.app.get(), "profile_guest");

        QTest::mouseClick(f.find<QPushButton>("guestPrivacy"), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/privacy"));
    }

    // The two flags are switched together, which gives the smallest and the largest hub: 36 rows
    // with neither, and 36 + 1 + 3 = 40 with both.
    void hubRowsFollowTheUsersFlags_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<bool>("rentals");
        QTest::newRow("neither") << false << false;
        QTest::newRow("both") << true << true;
    }

    // Checks which sections and rows the hub builds from is_author and can_list_rental_books in
    // the user record.
    void hubRowsFollowTheUsersFlags()
    {
        QFETCH(bool, author);
        QFETCH(bool, rentals);
        AccountAppFixture f(true, accountUserJson(author, rentals));
        auto *page = f.open<ProfilePage>("/profile");
        QVERIFY(page->showsSignedInHub());

        // The lists are compared whole, so order counts: "Author services" belongs between "Seller
        // tools" and "Discover", which is why the list is put together in three steps.
        QStringList sections{"Quick access", "My library", "Orders & purchases", "Seller tools"};
        if (author)
            sections << "Author services";
        sections << "Discover"
                 << "Activities"
                 << "Account";
        QCOMPARE(sectionTitles(page), sections);

        const QStringList titles = rowTitles(page);
        QCOMPARE(titles.contains("List Rental Book"), rentals);
        QCOMPARE(titles.contains("My Presales"), author);
        // The optional rental row has a fixed place, directly after "Free PDFs"; being somewhere
        // in the list is not enough.
        if (rentals)
            QCOMPARE(titles.indexOf("List Rental Book"), titles.indexOf("Free PDFs") + 1);
        QCOMPARE(titles.first(), QStringLiteral("Dashboard"));
        QCOMPARE(titles.last(), QStringLiteral("Terms"));
        // The rental flag adds one row and the author flag three. A row added to the hub for
        // everyone means raising the 36.
        QCOMPARE(titles.size(), 36 + (rentals ? 1 : 0) + (author ? 3 : 0));

        // "sample Reader" has no photo: the avatar shows the initial in capitals.
        QCOMPARE(f.find<ProfileHeader>("profileHeader")->initialText(), QStringLiteral("S"));
        if (author) {
            // The entrance animation has to end first, or the snapshot would catch the page half
            // way through it. Only the author row saves one, so the image shows the fullest hub.
            QTRY_COMPARE(page->entrance()->state(), QAbstractAnimation::Stopped);
            saveSnapshot(f.app.get(), "profile_signed_in");
        }
    }

    void countsPutBadgesOnTheBellAndTheRows()
    {
        AccountAppFixture f(true);
        // The fixture's handler reads this member at each request, so setting it after
        // construction is enough; the next refresh reports the new number.
        f.notificationCount = 5;
        auto *page = f.open<ProfilePage>("/profile");
        auto badge = f.container->get<UnreadBadgeCubit>();
        runTask(badge->refresh(), 3000);
        QTRY_COMPARE(page->notificationsButton()->count(), 5);
        // This pointer is used again after the second refresh, so the row's badge has to be
        // updated in place and not rebuilt.
        auto *notifications = row(page, "Notifications")->findChild<UnreadCountBadge *>();
        QCOMPARE(notifications->count(), 5);
        QVERIFY(notifications->isVisible());
        // With a count of zero the badge widget still exists but is hidden, so the test asks for
        // its visibility and not for its absence.
        QCOMPARE(row(page, "Messages")->findChild<UnreadCountBadge *>()->isVisible(), false);

        f.notificationCount = 120;
        runTask(badge->refresh(), 3000);
        QTRY_COMPARE(page->notificationsButton()->count(), 120);
        // The expected text comes from countBadgeLabel itself. The check is that the row and the
        // bell both format a large count through the same rule, whatever that rule writes for 120.
        QCOMPARE(notifications->label(), countBadgeLabel(120));
        QCOMPARE(page->notificationsButton()->badgeLabel(), countBadgeLabel(120));
    }

    void hubRowsOpenTheirPlaces()
    {
        AccountAppFixture f(true);
        auto *page = f.open<ProfilePage>("/profile");
        QTest::mouseClick(row(page, "Account security"), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/account"));
        QVERIFY(f.page<AccountSecurityPage>());
        f.router().pop();
        // Comparing pointers shows that the hub stayed alive beneath the security page. The code
        // below goes on using `page`, which would be stale if going back built a new one.
        QTRY_COMPARE(f.page<ProfilePage>(), page);

        // "Check for updates" runs the update gate's check, once the one the
        // app started with (or on becoming active) has ended: a press while a
        // check runs starts no second one.
        const auto *gate = f.app->findChild<AppUpdateGate *>();
        QVERIFY(gate);
        QTRY_VERIFY(!gate->isCheckInFlight());
        // Without this the request from the earlier check would satisfy the wait below, and the
        // press could do nothing unnoticed.
        f.service.clearRequests();
        QTest::mouseClick(row(page, "Check for updates"), Qt::LeftButton);
        QVERIFY(f.service.waitForRequests("/api/app-version.php"));
    }

    // Follows a sign-out through its two stages: the page changes at once, while the session ends
    // only when the server has answered.
    void logOutLandsOnTheSignInPageAtOnce()
    {
        AccountAppFixture f(true);
        // Takes the place of the fixture's immediate reply. The 800 ms hold the sign-out open long
        // enough to look at the state in between.
        f.service.on("/api/logout.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}});
            reply.delayMs = 800;
            return reply;
        });
        f.open<ProfilePage>("/profile");
        QTest::mouseClick(f.find<QPushButton>("profileLogOut"), Qt::LeftButton);
        // The sign-in page shows before the server has answered the sign-out:
        // a user on the way out is not sent on from it.
        QCOMPARE(f.router().location(), QStringLiteral("/login"));
        // While the request is pending the status is still Authenticated, and only isSigningOut
        // tells this user apart from one who is signed in and opens the sign-in page.
        const auto auth = f.container->get<AuthBloc>();
        QVERIFY(auth->isSigningOut());
        QCOMPARE(auth->state().status, AuthStatus::Authenticated);
        QTRY_COMPARE(auth->state().status, AuthStatus::Unauthenticated);
        QVERIFY(!auth->isSigningOut());
        QVERIFY(!f.container->storedToken());
        // Checked a second time because the status change that has just happened must not move the
        // user on from the sign-in page either.
        QCOMPARE(f.router().location(), QStringLiteral("/login"));
    }

    // A repeated sign-in check swaps the hub for the guest view and back on the same page object,
    // and this must not start the entrance animation again.
    void bodyFollowsTheSignInStateWithoutReplayingTheEntrance()
    {
        AccountAppFixture f(true);
        auto *page = f.open<ProfilePage>("/profile");
        // The animation must have finished before the check is requested; otherwise its first run
        // could not be told from a replay.
        QTRY_COMPARE(page->entrance()->state(), QAbstractAnimation::Stopped);
        auto auth = f.container->get<AuthBloc>();
        auth->add(AuthCheckRequested{});
        QVERIFY(!page->showsSignedInHub()); // loading shows the guest view
        QTRY_VERIFY(page->showsSignedInHub());
        // Read as soon as the hub is back and without retrying, since a replay would be running at
        // this moment and a retry would simply wait it out.
        QCOMPARE(page->entrance()->state(), QAbstractAnimation::Stopped);
    }

    // Covers the form's round trip: it fills from the user record, sends trimmed values, and
    // leaves the bio out of the body unless the user typed one.
    void profileFormStartsFromTheRecordAndSendsBioOnlyWhenTyped()
    {
        AccountAppFixture f(true);
        f.service.reply(kPages, {{"success", true}, {"message", "Profile updated"}});
        auto *page = f.open<EditProfilePage>("/profile/edit");
        QCOMPARE(page->nameField()->text(), QStringLiteral("sample Reader"));
        QCOMPARE(page->cityField()->text(), QStringLiteral("Adama"));
        QCOMPARE(page->addressField()->text(), QStringLiteral("Kebele 03"));
        QCOMPARE(page->phoneField()->text(), QStringLiteral("0911223344"));
        QCOMPARE(page->photoButton()->initialText(), QStringLiteral("S"));
        // Filling the fields from the record must not count as an edit, or leaving an untouched
        // form would raise a question.
        QVERIFY(!ConfirmPopScope::of(page)->isDirty());
        saveSnapshot(f.app.get(), "edit_profile");

        type(page->nameField(), "  Sample Reader ");
        QVERIFY(ConfirmPopScope::of(page)->isDirty());
        pressSubmit(page);
        QVERIFY(f.service.waitForRequests(kPages));
        const QJsonObject sent = f.service.last(kPages).json();
        // The typed "  Sample Reader " loses its outer spaces on the way out, while the inner one
        // stays.
        QCOMPARE(sent.value("full_name").toString(), QStringLiteral("Sample Reader"));
        QCOMPARE(sent.value("city").toString(), QStringLiteral("Adama"));
        QVERIFY(!sent.contains("bio"));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Profile updated"));
        // A successful save makes the saved values the new starting point, so the form counts as
        // unchanged although the text differs from the record it opened with.
        QVERIFY(!ConfirmPopScope::of(page)->isDirty());

        // Empties the log so that the wait below is met by the second save and not by the first.
        f.service.clearRequests();
        type(page->bioField(), "Collector");
        pressSubmit(page);
        QVERIFY(f.service.waitForRequests(kPages));
        QCOMPARE(f.service.last(kPages).json().value("bio").toString(), QStringLiteral("Collector"));
    }

    // Tries each way out with unsaved input: the menu's Profile entry, logout and closing the
    // window answered with "Stay", then the entry and closing answered with "Discard". One counter
    // runs through all five, so its expected value at each step also shows that a question was
    // really asked.
    void typedInputSurvivesEveryEntryThatWouldDropIt()
    {
        AccountAppFixture f(true);
        auto *page = f.open<EditProfilePage>("/profile/edit");
        type(page->nameField(), "Typed Name");
        int answered = 0;

        // The account menu's Profile entry would replace the page: "Stay".
        QTRY_VERIFY(accountMenuAction(f, "accountActionProfile"));
        // Set up before the click, because the dialog the click raises waits for an answer.
        answerDialog("leavePageDialog", "stayButton", &answered);
        QTest::mouseClick(accountMenuAction(f, "accountActionProfile"), Qt::LeftButton);
        QTRY_COMPARE(answered, 1);
        // The raised counter does not prove that the dialog is gone, and the router takes no new
        // question until it is. Going on too early would spoil the next attempt.
        QTRY_VERIFY(noDialogLeft("leavePageDialog"));
        QCOMPARE(f.router().location(), QStringLiteral("/profile/edit"));
        // The same pointer means the page was never left. Matching text alone could also come from
        // a new page that had its input restored.
        QCOMPARE(f.page<EditProfilePage>(), page);
        QCOMPARE(page->nameField()->text(), QStringLiteral("Typed Name"));

        // Logout takes every page away: it asks too, and "Stay" keeps the
        // session and the input.
        QTRY_VERIFY(accountMenuAction(f, "accountActionLogout"));
        answerDialog("leavePageDialog", "stayButton", &answered);
        QTest::mouseClick(accountMenuAction(f, "accountActionLogout"), Qt::LeftButton);
        QTRY_COMPARE(answered, 2);
        QTRY_VERIFY(noDialogLeft("leavePageDialog"));
        QCOMPARE(f.router().location(), QStringLiteral("/profile/edit"));
        QCOMPARE(f.page<EditProfilePage>(), page);
        QCOMPARE(page->nameField()->text(), QStringLiteral("Typed Name"));

        // Closing the window asks too; "Stay" keeps it open.
        answerDialog("leavePageDialog", "stayButton", &answered);
        f.app->close();
        QTRY_COMPARE(answered, 3);
        QTRY_VERIFY(noDialogLeft("leavePageDialog"));
        QVERIFY(f.app->isVisible());
        QCOMPARE(page->nameField()->text(), QStringLiteral("Typed Name"));

        // "Discard" goes; the form opens again from the account record.
        answerDialog("leavePageDialog", "confirmButton", &answered);
        QTest::mouseClick(accountMenuAction(f, "accountActionProfile"), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/profile"));
        QCOMPARE(answered, 4);
        QTRY_VERIFY(noDialogLeft("leavePageDialog"));
        // The earlier pointer belongs to the page that was just discarded, so it is replaced
        // before any further use. The new form shows "sample Reader" because "Typed Name" was
        // never sent.
        page = f.open<EditProfilePage>("/profile/edit");
        QCOMPARE(page->nameField()->text(), QStringLiteral("sample Reader"));

        // Typed again, the window closes once the user lets the input go.
        type(page->nameField(), "Typed Again");
        answerDialog("leavePageDialog", "confirmButton", &answered);
        f.app->close();
        // Retried, because closing waits for the answer: the first close() is held back by the
        // question and the window goes only after it.
        QTRY_VERIFY(!f.app->isVisible());
        QCOMPARE(answered, 5);
    }

    // The two fields follow different rules: a phone number may be left empty but must be valid
    // when given, while the name is required.
    void profileFieldChecks()
    {
        AccountAppFixture f(true);
        auto *page = f.open<EditProfilePage>("/profile/edit");
        type(page->phoneField(), "0911");
        type(page->nameField(), "");
        pressSubmit(page);
        // Read without retrying, as the press itself runs the checks and sets the errors before it
        // returns.
        QCOMPARE(page->phoneField()->shownError(), QStringLiteral("Enter a valid phone number"));
        QCOMPARE(page->nameField()->shownError(), QStringLiteral("Full name is required"));
        type(page->phoneField(), "");
        // Emptying the field removes its error straight away, with no second submit.
        QCOMPARE(page->phoneField()->shownError(), QString());
        // Nothing may be sent: a short moment for a wrong request to arrive.
        QTest::qWait(100);
        QVERIFY(f.service.requestsTo(kPages).isEmpty());
    }

    void photoOfAtMostTwoMebibytesIsTaken()
    {
        AccountAppFixture f(true);
        Fixtures files;
        auto *page = f.open<EditProfilePage>("/profile/edit");
        // The two files sit on either side of the limit, one byte over it and exactly on it, so
        // the limit itself is still accepted. Only the size matters: the content is a run of the
        // letter x, not an image.
        const QString tooLarge = files.file("large.jpg", QByteArray(EditProfilePage::kMaxPhotoBytes + 1, 'x'));
        const QString exact = files.file("exact.jpg", QByteArray(EditProfilePage::kMaxPhotoBytes, 'x'));

        f.picker->answer({tooLarge});
        QTest::mouseClick(page->choosePhotoButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Photo must be under 2MB"));
        // A refused file must leave no trace on the form, so nothing counts as picked.
        QVERIFY(!page->pickedPhoto());
        QCOMPARE(f.picker->requests.last().options.maxWidth, std::optional<int>(1600));
        QCOMPARE(f.picker->requests.last().options.quality, 85);

        f.picker->answer({exact});
        // Clicks the avatar this time, which must lead to the same picker as the text button.
        QTest::mouseClick(page->photoButton(), Qt::LeftButton);
        QTRY_COMPARE(page->pickedPhoto(), std::optional<QString>(exact));
        QCOMPARE(page->choosePhotoButton()->text(), QStringLiteral("Change selected photo"));
        // A photo alone makes the form dirty.
        QVERIFY(ConfirmPopScope::of(page)->isDirty());

        f.picker->answer({});
        QTest::mouseClick(page->choosePhotoButton(), Qt::LeftButton);
        // An empty answer stands for a user who cancels. It changes nothing on the page, so the
        // third request to the picker is the only sign that the click got through.
        QTRY_COMPARE(f.picker->requests.size(), 3);
        QCOMPARE(page->pickedPhoto(), std::optional<QString>(exact));
    }

    void passwordChangeSendsAsTypedAndClearsTheFields()
    {
        AccountAppFixture f(true);
        f.service.reply(kPages, {{"success", true}});
        auto *page = f.open<AccountSecurityPage>("/account");
        saveSnapshot(f.app.get(), "account_security");
        type(page->currentField(), "old-pass");
        // Seven characters are one short of the minimum. The confirmation differs only by a
        // trailing space, so the mismatch error shows that passwords are compared untrimmed.
        type(page->newField(), "1234567");
        type(page->confirmField(), "1234567 ");
        pressSubmit(page);
        QCOMPARE(page->newField()->shownError(), QStringLiteral("Use at least 8 characters"));
        QCOMPARE(page->confirmField()->shownError(), QStringLiteral("Passwords do not match"));
        QVERIFY(f.service.requestsTo(kPages).isEmpty());

        // Eight spaces satisfy the length rule and must arrive as eight spaces; any trimming along
        // the way would turn them into an empty password.
        type(page->newField(), "        ");
        type(page->confirmField(), "        ");
        pressSubmit(page);
        QVERIFY(f.service.waitForRequests(kPages));
        const QJsonObject sent = f.service.last(kPages).json();
        QCOMPARE(sent.value("current_password").toString(), QStringLiteral("old-pass"));
        QCOMPARE(sent.value("new_password").toString(), QStringLiteral("        "));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Password updated"));
        // After success no password may stay on screen, and the emptied fields must count as
        // unchanged so that leaving raises no question.
        for (KiruTextField *field : {page->currentField(), page->newField(), page->confirmField()})
            QCOMPARE(field->text(), QString());
        QVERIFY(!ConfirmPopScope::of(page)->isDirty());
    }

    // When the server refuses, its own message is shown, the typed passwords stay for another try,
    // and the submit bar stops being busy so that it can be pressed again.
    void failedSaveKeepsTheInputAndShowsTheText()
    {
        AccountAppFixture f(true);
        f.service.reply(kPages, {{"success", false}, {"message", "Current password is wrong"}});
        auto *page = f.open<AccountSecurityPage>("/account");
        type(page->currentField(), "old-pass");
        type(page->newField(), "new-pass-1");
        type(page->confirmField(), "new-pass-1");
        pressSubmit(page);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Current password is wrong"));
        QCOMPARE(page->newField()->text(), QStringLiteral("new-pass-1"));
        QVERIFY(!page->submitBar()->isBusy());
    }

    // The hint under the details field depends on the kind of method: mobile-money methods ask for
    // a number and name, a bank for an account.
    void payoutHelperFollowsTheMethodAndDetailsAreTrimmed()
    {
        AccountAppFixture f(true);
        f.service.reply(kPages, {{"success", true}});
        auto *page = f.open<PayoutMethodsPage>("/account-settings");
        QCOMPARE(page->detailsField()->helperText(),
                 QStringLiteral("Mobile-money number and the name registered on it"));
        QComboBox *combo = page->methodField()->comboBox();
        QCOMPARE(combo->count(), 6);
        combo->setCurrentIndex(combo->findText("CBE"));
        // QComboBox emits activated only for a user's choice and not for setCurrentIndex, so the
        // test sends the signal itself.
        Q_EMIT combo->activated(combo->currentIndex());
        QCOMPARE(page->method(), QStringLiteral("CBE"));
        QCOMPARE(page->detailsField()->helperText(), QStringLiteral("Bank account number and the name on the account"));
        QVERIFY(ConfirmPopScope::of(page)->isDirty());

        type(page->detailsField(), "  1000123 Abebe  ");
        pressSubmit(page);
        QVERIFY(f.service.waitForRequests(kPages));
        const QJsonObject sent = f.service.last(kPages).json();
        QCOMPARE(sent.value("payout_method").toString(), QStringLiteral("CBE"));
        // Only the outer spaces go; the one between the number and the name is part of the
        // details.
        QCOMPARE(sent.value("payout_details").toString(), QStringLiteral("1000123 Abebe"));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Payout method saved"));
        QVERIFY(!ConfirmPopScope::of(page)->isDirty());

        // Back to Telebirr after saving CBE is a change again.
        combo->setCurrentIndex(combo->findText("M-Pesa"));
        Q_EMIT combo->activated(combo->currentIndex());
        QCOMPARE(page->detailsField()->helperText(),
                 QStringLiteral("Mobile-money number and the name registered on it"));
        QVERIFY(ConfirmPopScope::of(page)->isDirty());
        saveSnapshot(f.app.get(), "payout_methods");
    }

    // The word is accepted in any case and with spaces around it, but it has to be complete.
    void confirmationWordCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exact") << "DELETE" << true;
        QTest::newRow("lower case with spaces") << " delete " << true;
        QTest::newRow("short") << "DELET" << false;
        QTest::newRow("empty") << "" << false;
    }

    // checkConfirmation returns the error text, or no value when the word is accepted, hence the
    // negated comparison. It is static, so no app is started here.
    void confirmationWordCheck()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(DeleteAccountPage::checkConfirmation(typed).has_value(), !accepted);
        if (!accepted)
            QCOMPARE(*DeleteAccountPage::checkConfirmation(typed), QStringLiteral("Type DELETE to continue"));
    }

    void cancelledDeletionSendsNothing()
    {
        AccountAppFixture f(true);
        auto *page = f.open<DeleteAccountPage>("/account/delete");
        // Pressed with an empty field, which must end at the field's error. No dialog answer is
        // set up, as no question should come this early.
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QCOMPARE(page->confirmationField()->shownError(), QStringLiteral("Type DELETE to continue"));

        type(page->confirmationField(), "delete");
        answerDialog("deleteAccountDialog", "cancelButton");
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        // Nothing may be sent: a short moment for a wrong request to arrive.
        QTest::qWait(100);
        QVERIFY(f.service.requestsTo("/api/delete-account.php").isEmpty());
        // Cancelling leaves the word in the field, so the user can press again without retyping
        // it.
        QCOMPARE(page->confirmationField()->text(), QStringLiteral("delete"));
    }

    void deletionSendsTheTrimmedWordAndSignsOut()
    {
        AccountAppFixture f(true);
        // The 300 ms keep the request open long enough to see the page busy and its button
        // disabled.
        f.service.on("/api/delete-account.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}, {"message", "Deleted"}});
            reply.delayMs = 300;
            return reply;
        });
        auto *page = f.open<DeleteAccountPage>("/account/delete");
        saveSnapshot(f.app.get(), "delete_account");
        type(page->confirmationField(), " delete ");
        answerDialog("deleteAccountDialog", "confirmButton");
        QStringList visited;
        // Records each location from here on, so that the check below sees the very first move. A
        // detour over another page before /login would be missed by looking only at the final
        // location.
        QObject::connect(&f.router(), &AppRouter::locationChanged, page,
                         [&] { visited.append(f.router().location()); });
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        // Retried, since the page turns busy only after the dialog has been answered, which
        // happens some time after the click.
        QTRY_VERIFY(page->isBusy());
        QVERIFY(page->deleteButton()->isLoading());
        QVERIFY(!page->deleteButton()->isEnabled());

        QTRY_VERIFY(!visited.isEmpty());
        QCOMPARE(visited.first(), QStringLiteral("/login"));
        // The word goes out trimmed but in the user's own case: " delete " becomes "delete", not
        // "DELETE".
        QCOMPARE(f.service.last("/api/delete-account.php").json().value("confirm_text").toString(),
                 QStringLiteral("delete"));
        // The message must still be seen after the deletion page has been left for the sign-in
        // page.
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Your account has been deleted."));
        QTRY_COMPARE(f.container->get<AuthBloc>()->state().status, AuthStatus::Unauthenticated);
        QVERIFY(!f.container->storedToken());
    }

    void failedDeletionStaysSignedIn()
    {
        AccountAppFixture f(true);
        // The reply carries no message, so the page has to fall back on its own text.
        f.service.reply("/api/delete-account.php", {{"success", false}});
        auto *page = f.open<DeleteAccountPage>("/account/delete");
        type(page->confirmationField(), "DELETE");
        answerDialog("deleteAccountDialog", "confirmButton");
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not delete account"));
        // A failed deletion must leave all as it was: same page, word still typed, and the page no
        // longer busy, so the user can try again.
        QCOMPARE(f.router().location(), QStringLiteral("/account/delete"));
        QCOMPARE(page->confirmationField()->text(), QStringLiteral("DELETE"));
        QVERIFY(!page->isBusy());
    }
};

// The class is defined in a .cpp file, so the moc output for its Q_OBJECT has to be included below
// it, where the full definition is known.
KIRU_TEST_MAIN(TestAccountPages)
#include "tst_account_pages.moc"
