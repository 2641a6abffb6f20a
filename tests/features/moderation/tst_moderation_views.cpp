/*
 * Drives the moderation features through the running app: the menu with its block question, the
 * report sheet, the blocked users page and the book page that hosts the menu. All but the last two
 * tests build a ModerationAppFixture, whose fake service reads its answer fields at each request;
 * those two use BooksAppFixture and register the moderation answer themselves. A test clicks real
 * widgets, then compares the snack bar text, the widget state and the JSON that was sent. Replies
 * arrive through the event loop, so their effects are awaited with the QTRY macros, while plain
 * checks right after a click cover what must happen within the click itself.
 */
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/widgets/brand/brand_hub_menu_row.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/snack_bar.h"
#include "features/books/books_app_fixture.h"
#include "features/books/presentation/pages/book_detail_page.h"
#include "features/moderation/presentation/menu/block_user_confirmation.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/moderation/presentation/menu/report_sheet.h"
#include "features/moderation/presentation/pages/blocked_users_page.h"
#include "features/profile/presentation/pages/profile_page.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

// Lets QVariant carry this type, which the "name" column of blockQuestionNamesTheUser needs. The
// macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString kModerationApi = QStringLiteral("/api/moderation-api.php");

// The whole app signed in as user 7, with the moderation endpoint answering
// `reply` after `delayMs`.
struct ModerationAppFixture : WholeAppFixture {
    // The handler keeps `this` and looks at `reply`, `status`, `delayMs` and `blocked` only when a
    // request comes in, so a test may change them after the app has started. It also means that
    // the fixture must stay where it was built and not be copied.
    explicit ModerationAppFixture(bool signedIn = true)
    {
        serveAccount(signedIn);
        service.on(kModerationApi, [this](const HttpRequest &request) {
            // Only "blocked_list" is answered from `blocked`; block, unblock and report all get
            // `reply`. A test can therefore refuse an unblock while the list still loads. `status`
            // and `delayMs` apply to both kinds.
            HttpReply answer = HttpReply::json(request.queryValue("action") == QLatin1String("blocked_list")
                                                   ? QJsonObject{{"success", true}, {"items", blocked}}
                                                   : reply,
                                               status);
            answer.delayMs = delayMs;
            return answer;
        });
        start(signedIn);
    }

    // A menu button placed in the window, as a page's app bar holds it.
    ModerationMenuButton *menuButton(ModerationMenuOptions options)
    {
        auto *button = new ModerationMenuButton(std::move(options), app.get());
        button->show();
        return button;
    }

    QList<HttpRequest> requests(const QString &action) const
    {
        QList<HttpRequest> matching;
        for (const HttpRequest &request : service.requestsTo(kModerationApi)) {
            if (request.queryValue("action") == action)
                matching.append(request);
        }
        return matching;
    }

    QString snack() const { return currentSnackBarText(app.get()); }

    QJsonObject reply{{"success", true}};
    int status = 200;
    int delayMs = 0;
    QJsonArray blocked;
};

QStringList entryTexts(ModerationMenuButton *button)
{
    QStringList texts;
    for (QAction *action : button->menu()->actions())
        texts.append(action->text());
    return texts;
}

// Opens the menu by a click, then triggers the entry directly instead of aiming a second click at
// it. The QTRY and QFAIL macros only return from this helper, so after a failure here the calling
// test goes on with its next line.
void choose(ModerationMenuButton *button, const QString &entry)
{
    button->click();
    QTRY_VERIFY(button->menu()->isVisible());
    for (QAction *action : button->menu()->actions()) {
        if (action->text() == entry) {
            // Closed before the trigger, so that the popup no longer holds the mouse and keyboard
            // when the entry opens a dialog or a sheet.
            button->menu()->close();
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable("no entry " + entry));
}

// Null means that no such dialog is on screen. Hidden ones are skipped, because a closed dialog
// can live on until the event loop deletes it; tests can thus wait for the dialog to appear and
// also for it to go.
QWidget *openDialog(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The message of the open block question (the title is "Block user").
QString dialogText(QWidget *dialog)
{
    // The label is found by its text. "Block user" begins with "Block " too, so the title has to
    // be left out by name, while "Block this user?" and "Block Hanna Girma?" both match.
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text().startsWith(QLatin1String("Block ")) && label->text() != QLatin1String("Block user"))
            return label->text();
    }
    return {};
}

// Finds the sheet whether or not it is visible and gives null once it has been deleted, which is
// how a test sees that a sent report closed it.
ReportSheet *openSheet(WholeAppFixture &f)
{
    return f.app->findChild<ReportSheet *>();
}

// The reason's code is part of the tile's object name, so "spam" looks for "reportReason_spam".
// click() does nothing on a disabled button.
void pick(ReportSheet *sheet, const QString &code)
{
    auto *tile = sheet->findChild<QRadioButton *>(QStringLiteral("reportReason_") + code);
    QVERIFY(tile);
    tile->click();
}

BlockedUsersPage *openBlockedUsers(ModerationAppFixture &f)
{
    auto *profile = f.open<ProfilePage>(QStringLiteral("/profile"));
    if (!profile)
        return nullptr;
    for (BrandHubMenuRow *row : profile->findChildren<BrandHubMenuRow *>()) {
        if (row->text() == QLatin1String("Blocked users"))
            QTest::mouseClick(row, Qt::LeftButton);
    }
    BlockedUsersPage *page = nullptr;
    // QTRY_VERIFY contains a bare `return;`, which does not compile in a function that returns a
    // value; the lambda gives it a void function to leave. After a time-out the code below still
    // runs and may return null, so callers check the result.
    [&] { QTRY_VERIFY((page = f.page<BlockedUsersPage>()) != nullptr && page->isVisible()); }();
    return page;
}

QStringList shownNames(BlockedUsersPage *page)
{
    QStringList names;
    for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("blockedUserName")))
        names.append(label->text());
    return names;
}

QJsonObject blockedUser(int id, const QString &name)
{
    return {{"user_id", id}, {"full_name", name}, {"profile_image", QJsonValue()}};
}

} // namespace

class TestModerationViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the menu and the block question

    void menuOffersBlockOnlyForAUser_data()
    {
        QTest::addColumn<std::optional<int>>("reportedUserId");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("nobody") << std::optional<int>() << QStringList{"Report"};
        // An id of 0 counts as no user, just like a missing one, and leaves "Report" alone in the
        // menu.
        QTest::newRow("user 0") << std::optional<int>(0) << QStringList{"Report"};
        QTest::newRow("user 12") << std::optional<int>(12) << QStringList{"Report", "Block user"};
    }
    void menuOffersBlockOnlyForAUser()
    {
        QFETCH(std::optional<int>, reportedUserId);
        QFETCH(QStringList, entries);
        ModerationAppFixture f;
        ModerationMenuButton *button =
            f.menuButton({.contentType = "post", .contentId = 3, .reportedUserId = reportedUserId});
        QCOMPARE(button->toolTip(), QStringLiteral("More"));
        QCOMPARE(entryTexts(button), entries);
    }

    void blockQuestionNamesTheUser_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("question");
        QTest::newRow("no name") << std::optional<QString>() << "Block this user?";
        // The name is trimmed before it is judged: "  \t " becomes empty and falls back to "this
        // user", while " Hanna Girma " keeps its inner space and gives "Block Hanna Girma?".
        QTest::newRow("blanks") << std::optional<QString>("  \t ") << "Block this user?";
        QTest::newRow("trimmed") << std::optional<QString>(" Hanna Girma ") << "Block Hanna Girma?";
    }
    void blockQuestionNamesTheUser()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, question);
        ModerationAppFixture f;
        ModerationMenuButton *button =
            f.menuButton({.contentType = "user", .contentId = 12, .reportedUserId = 12, .userName = name});
        choose(button, "Block user");
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog("blockUserDialog")) != nullptr);
        QVERIFY(dialogText(dialog).startsWith(question + "\n\nYou will no longer exchange messages"));
        QVERIFY(dialogText(dialog).endsWith("You can undo this from Blocked users in your profile."));
        QTest::mouseClick(dialog->findChild<QPushButton *>("blockCancel"), Qt::LeftButton);
        QTRY_VERIFY(!openDialog("blockUserDialog"));
        QTest::qWait(50); // nothing may follow a "Cancel"
        QCOMPARE(f.service.requestCount(kModerationApi), 0);
    }

    // A block runs only after "Block"; the host hears of it only when it went
    // through, and the reply's text is shown either way.
    void blockAsksThenBlocks_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("blockedCalls");
        // Text and outcome are separate: "Already blocked" comes from the `error` key, yet it
        // counts as a block because `success` is true. The other two rows carry no text, so the
        // app's own wording appears.
        QTest::newRow("success with only an error")
            << QJsonObject{{"success", true}, {"error", "Already blocked"}} << "Already blocked" << 1;
        QTest::newRow("bare success") << QJsonObject{{"success", true}} << "User blocked" << 1;
        QTest::newRow("refused") << QJsonObject{{"success", false}} << "Could not block this user" << 0;
    }
    void blockAsksThenBlocks()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, shown);
        QFETCH(int, blockedCalls);
        ModerationAppFixture f;
        f.reply = reply;
        int calls = 0;
        ModerationMenuButton *button = f.menuButton(
            {.contentType = "user", .contentId = 12, .reportedUserId = 12, .onBlocked = [&calls] { ++calls; }});
        choose(button, "Block user");
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog("blockUserDialog")) != nullptr);
        saveSnapshot(dialog, "block_user_dialog");
        QTest::mouseClick(dialog->findChild<QPushButton *>("confirmButton"), Qt::LeftButton);
        // Waits for the request itself, so that first() below has an entry to read; the size check
        // then shows that one click sent one block.
        QVERIFY(f.service.waitForRequests(kModerationApi));
        QCOMPARE(f.requests("block").size(), 1);
        QCOMPARE(f.requests("block").first().json(), QJsonObject({{"user_id", 12}}));
        QTRY_COMPARE(f.snack(), shown);
        QCOMPARE(calls, blockedCalls);
    }

    // ---- the report sheet

    void reportNeedsAReasonAndSendsOnce()
    {
        ModerationAppFixture f;
        // Holds the reply back for 300 ms, so that the sheet is still busy while the second click
        // and the second reason are tried.
        f.delayMs = 300;
        ModerationMenuButton *button = f.menuButton({.contentType = "post", .contentId = 3, .reportedUserId = 9});
        choose(button, "Report");
        ReportSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = openSheet(f)) != nullptr && sheet->isVisible());
        QCOMPARE(sheet->reasonButtons().size(), 8);
        QCOMPARE(sheet->reasonButtons().first()->text(), QStringLiteral("Spam or misleading"));
        QCOMPARE(sheet->reasonButtons().last()->text(), QStringLiteral("Something else"));
        QVERIFY(!sheet->chosenReason());

        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(f.snack(), QStringLiteral("Choose a reason first"));
        QCOMPARE(f.service.requestCount(kModerationApi), 0);
        hideCurrentSnackBar(f.app.get());

        pick(sheet, "copyright");
        sheet->detailsField()->setText("  Pirated copy ");
        saveSnapshot(f.app.get(), "report_sheet");
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        // Checked straight after the click without waiting: the sheet has to become busy inside
        // the click handler, or a quick second click could send the report again.
        QVERIFY(sheet->isBusy());
        QVERIFY(sheet->submitButton()->isLoading());
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        pick(sheet, "spam"); // taps on the reasons wait too
        QCOMPARE(sheet->chosenReason()->code, QStringLiteral("copyright"));
        QTRY_COMPARE(f.snack(), QStringLiteral("Report submitted"));
        // A sent report closes and deletes the sheet, so `sheet` must not be used from here on.
        QTRY_VERIFY(!openSheet(f));
        QCOMPARE(f.requests("report").size(), 1);
        const QJsonObject sent = f.requests("report").first().json();
        QCOMPARE(sent, QJsonObject({{"content_type", "post"},
                                    {"content_id", 3},
                                    {"reason", "copyright"},
                                    {"details", "Pirated copy"},
                                    {"reported_user_id", 9}}));
    }

    void aRefusedReportKeepsTheSheetAsItWas()
    {
        ModerationAppFixture f;
        // The leading "Exception: " is cut off before the text is shown.
        f.reply = {{"success", false}, {"error", "Exception: You already reported this"}};
        // Has three states: empty as long as the callback has not run, then true or false. It is
        // still empty at the end, since a refused report leaves the sheet open.
        std::optional<bool> sent;
        showReportSheet(f.app.get(), {"review", 4, std::nullopt}, [&sent](bool value) { sent = value; });
        ReportSheet *sheet = openSheet(f);
        QVERIFY(sheet);
        pick(sheet, "other");
        sheet->detailsField()->setText("Looks copied");
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(f.snack(), QStringLiteral("You already reported this"));
        saveSnapshot(f.app.get(), "report_refused");
        QVERIFY(!sheet->isBusy());
        QVERIFY(sheet->submitButton()->isEnabled());
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->chosenReason()->code, QStringLiteral("other"));
        QCOMPARE(sheet->detailsField()->text(), QStringLiteral("Looks copied"));
        QVERIFY(!sent);
        QVERIFY(!f.requests("report").first().json().contains("reported_user_id"));
    }

    // Closing the sheet any way but a sent report gives false, and a reply
    // still on its way then shows nothing.
    void closingTheSheetGivesFalse_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("a click outside") << false;
    }
    void closingTheSheetGivesFalse()
    {
        QFETCH(bool, byEscape);
        ModerationAppFixture f;
        f.delayMs = 300;
        int calls = 0;
        std::optional<bool> sent;
        ModalBottomSheet *sheet = showReportSheet(f.app.get(), {"book", 7, 12}, [&](bool value) {
            ++calls;
            sent = value;
        });
        ReportSheet *panel = openSheet(f);
        pick(panel, "scam");
        QTest::mouseClick(panel->submitButton(), Qt::LeftButton);
        // The request must have reached the service before the sheet closes; with the 300 ms delay
        // its reply is then still on its way.
        QVERIFY(f.service.waitForRequests(kModerationApi));
        // The point (10, 10) lies in the top-left corner of the modal sheet's area, away from the
        // panel with the form.
        if (byEscape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(sent.has_value());
        QCOMPARE(*sent, false);
        // Closing the sheet does not keep the service from answering, so the test can wait for the
        // late reply and then check that the callback ran only once.
        QTRY_COMPARE(f.service.answeredCount(kModerationApi), 1);
        QTest::qWait(50); // the late reply must show nothing
        QCOMPARE(f.snack(), QString());
        QCOMPARE(calls, 1);
    }

    // ---- the blocked users page

    void blockedUsersAreReachedFromTheHub()
    {
        ModerationAppFixture f;
        // An empty name is shown as "User #" with the id, so the second row becomes "User #12";
        // the order of the reply is kept.
        f.blocked = {blockedUser(102, "Hanna Girma"), blockedUser(12, "")};
        BlockedUsersPage *page = openBlockedUsers(f);
        QVERIFY(page);
        QTRY_COMPARE(page->status()->status(), BodyStatus::content);
        QCOMPARE(shownNames(page), QStringList({"Hanna Girma", "User #12"}));
        saveSnapshot(f.app.get(), "blocked_users");
    }

    void anEmptyListSaysSo_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("empty items") << QJsonObject{{"success", true}, {"items", QJsonArray()}};
        // A reply without "items" counts as an empty list, not as a failure.
        QTest::newRow("items missing") << QJsonObject{{"success", true}};
    }
    void anEmptyListSaysSo()
    {
        QFETCH(QJsonObject, reply);
        ModerationAppFixture f;
        // Takes the place of the fixture's own handler for this path, so `reply` and `blocked` no
        // longer matter in this test.
        f.service.reply(kModerationApi, reply);
        BlockedUsersPage *page = openBlockedUsers(f);
        QVERIFY(page);
        QTRY_COMPARE(page->status()->status(), BodyStatus::empty);
        QCOMPARE(qobject_cast<EmptyView *>(page->status()->view())->message(),
                 QStringLiteral("You have not blocked anyone."));
    }

    void aFailedLoadOffersRetryAndF5Reloads()
    {
        ModerationAppFixture f;
        f.service.reply(kModerationApi, {{"success", false}, {"error", "Sign in again"}}, 401);
        BlockedUsersPage *page = openBlockedUsers(f);
        QVERIFY(page);
        QTRY_COMPARE(page->status()->status(), BodyStatus::failure);
        auto *error = qobject_cast<ErrorView *>(page->status()->view());
        QCOMPARE(error->message(), QStringLiteral("Sign in again"));

        f.service.reply(kModerationApi, {{"success", true}, {"items", QJsonArray{blockedUser(5, "Abel")}}});
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(shownNames(page), QStringList({"Abel"}));
        QTest::keyClick(page, Qt::Key_F5);
        // Three loads in all: the refused one, the retry and F5.
        QTRY_COMPARE(f.requests("blocked_list").size(), 3);
    }

    void unblockReloadsOnlyWhenItWentThrough()
    {
        ModerationAppFixture f;
        f.blocked = {blockedUser(102, "Hanna Girma"), blockedUser(106, "Yonas Tadesse")};
        BlockedUsersPage *page = openBlockedUsers(f);
        QVERIFY(page);
        QTRY_COMPARE(shownNames(page).size(), 2);

        // Refused: the list stays, its button works again.
        f.reply = {{"success", false}};
        // findChild gives the first match, here the button of user 102, as the request body
        // confirms below. The pointer is used again for the second attempt, which relies on a
        // refusal leaving the rows in place.
        auto *first = page->findChild<QPushButton *>("blockedUserUnblock");
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_COMPARE(f.snack(), QStringLiteral("Could not unblock this user"));
        QCOMPARE(f.requests("unblock").first().json(), QJsonObject({{"user_id", 102}}));
        QCOMPARE(f.requests("blocked_list").size(), 1);
        QCOMPARE(shownNames(page).size(), 2);
        QVERIFY(first->isEnabled());
        hideCurrentSnackBar(f.app.get());

        // Taken: no question first, then the list as the service has it now.
        f.reply = {{"success", true}};
        // The fake service does not change the list by itself, so the test takes user 102 out
        // before the unblock; the reload then shows what is left.
        f.blocked = {blockedUser(106, "Yonas Tadesse")};
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_COMPARE(f.snack(), QStringLiteral("User unblocked"));
        QVERIFY(!openDialog("blockUserDialog"));
        QTRY_COMPARE(shownNames(page), QStringList({"Yonas Tadesse"}));
        QCOMPARE(f.requests("blocked_list").size(), 2);
    }

    // ---- the listing detail, the menu's first host

    void theListingMenuReportsTheListingAndItsSeller()
    {
        // The menu gets its values from the book: "book_id" 7 is sent as content_id, "seller_id"
        // 12 as the reported user, and "seller_name" becomes the menu's userName.
        BooksAppFixture f(true);
        QJsonObject book{
            {"book_id", 7}, {"title", "Oromay"}, {"price", 107}, {"seller_id", 12}, {"seller_name", "Hanna Girma"}};
        f.service.reply("/api/get_book_details.php", {{"success", true}, {"book", book}});
        f.service.reply("/api/books.php", {{"success", true}, {"books", QJsonArray()}});
        f.service.reply(kModerationApi, {{"success", true}});
        f.router().go("/books/7");
        // The page may not exist yet when the polling starts; the && keeps moderationMenu() from
        // being called on null.
        QTRY_VERIFY(f.page<BookDetailPage>() && f.page<BookDetailPage>()->moderationMenu()->isVisible());
        ModerationMenuButton *menu = f.page<BookDetailPage>()->moderationMenu();
        QCOMPARE(menu->options().contentType, QStringLiteral("book"));
        QCOMPARE(menu->options().userName, std::optional<QString>("Hanna Girma"));
        QCOMPARE(entryTexts(menu), QStringList({"Report", "Block user"}));

        choose(menu, "Report");
        ReportSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = openSheet(f)) != nullptr);
        pick(sheet, "scam");
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Report submitted"));
        const QJsonObject sent = f.service.last(kModerationApi).json();
        QCOMPARE(sent.value("content_type").toString(), QStringLiteral("book"));
        QCOMPARE(sent.value("content_id").toInt(), 7);
        QCOMPARE(sent.value("reported_user_id").toInt(), 12);
    }

    void aGuestsRefusedReportShowsInTheOpenSheet()
    {
        // A guest gets the menu and the sheet as well; it is the service that turns the report
        // down, with a 401 and its text under "message" rather than "error".
        BooksAppFixture f(false);
        f.service.reply(
            "/api/get_book_details.php",
            {{"success", true}, {"book", QJsonObject{{"book_id", 7}, {"title", "Oromay"}, {"seller_id", 12}}}});
        f.service.reply("/api/books.php", {{"success", true}, {"books", QJsonArray()}});
        f.service.reply(kModerationApi, {{"success", false}, {"message", "Please sign in first."}}, 401);
        f.router().go("/books/7");
        QTRY_VERIFY(f.page<BookDetailPage>() && f.page<BookDetailPage>()->moderationMenu()->isVisible());
        choose(f.page<BookDetailPage>()->moderationMenu(), "Report");
        ReportSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = openSheet(f)) != nullptr);
        pick(sheet, "spam");
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Please sign in first."));
        QVERIFY(sheet->isVisible());
        QVERIFY(!sheet->isBusy());
    }
};

// The .moc include below belongs in this file because a class with Q_OBJECT is declared in a .cpp,
// and its generated meta-object code needs to see that class.
KIRU_TEST_MAIN(TestModerationViews)
#include "tst_moderation_views.moc"
