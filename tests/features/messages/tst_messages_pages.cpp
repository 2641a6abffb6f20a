/*
 * Drives the message inbox and the chat page inside the whole app, against a scripted web service,
 * and checks both what the user sees and which requests leave. A test builds its own fixture, sets
 * the replies it needs, opens a location, acts on the widgets and waits for the result. The
 * service handlers read the reply members when a request arrives, so a reply changed in the middle
 * of a test counts from the next request on. Results that come later are polled with the QTRY
 * macros; where nothing may happen there is no signal to poll for, so several tests wait a short
 * fixed time and then compare.
 */
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "core/widgets/circular_progress.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/messages/presentation/pages/chat_page.h"
#include "features/messages/presentation/pages/messages_list_page.h"
#include "features/messages/presentation/states/chat_bloc.h"
#include "features/messages/presentation/states/messages_inbox_bloc.h"
#include "features/messages/presentation/widgets/chat_composer.h"
#include "features/messages/presentation/widgets/conversation_row.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kMessages = QStringLiteral("/api/messages.php");
const QString kSupportContact = QStringLiteral("/api/support-contact.php");
const QString kNotifications = QStringLiteral("/api/notifications.php");

// The send time is the same for each message, so a test can tell messages apart only by sender,
// text and place in the array.
QJsonObject message(int sender, const QString &text)
{
    return {{"sender_id", sender}, {"message_text", text}, {"sent_at", "2026-12-01 10:00:00"}};
}

// The whole app signed in as user 7, with an inbox and a thread the test
// can change before acting.
struct MessagesAppFixture : WholeAppFixture {
    // The account and the handlers are set up before start(), so that requests the app makes while
    // starting already find their answers. The handlers capture this, so the fixture has to stay
    // where it was built.
    explicit MessagesAppFixture(bool signedIn = true)
    {
        serveAccount(signedIn);
        // One URL serves four purposes. A GET with an action in its query gets the thread and a
        // GET without one gets the inbox; for other methods the action in the JSON body decides,
        // where "send" gets the send reply and anything else the mark-read reply.
        service.on(kMessages, [this](const HttpRequest &request) {
            if (request.method == "GET")
                return request.hasQuery("action") ? thread : inbox;
            return request.json().value("action").toString() == QLatin1String("send") ? send : markRead;
        });
        service.on(kSupportContact, [this](const HttpRequest &) { return supportContact; });
        start(signedIn);
    }

    int requestsOf(const QString &action) const
    {
        // The action is looked up where the request carries it: in the query for a GET, in the
        // JSON body otherwise. That lets one counter serve thread loads ("conversation") as well
        // as "send" and "mark_read".
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kMessages)) {
            const QString asked =
                request.method == "GET" ? request.queryValue("action") : request.json().value("action").toString();
            count += asked == action ? 1 : 0;
        }
        return count;
    }

    // Only requests with action=count are counted, so another kind of request to the notifications
    // URL is not taken for a badge refresh.
    int badgeRefreshes() const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kNotifications))
            count += request.queryValue("action") == QLatin1String("count") ? 1 : 0;
        return count;
    }

    ChatPage *openChat(const QString &location)
    {
        ChatPage *page = open<ChatPage>(location);
        // On a timeout QTRY_COMPARE runs a bare return, which does not compile in a function that
        // returns a pointer. The lambda takes that return instead: the test is marked as failed,
        // but the page is still handed back. A page without a bloc has no load to wait for and
        // skips this.
        if (page && page->bloc())
            [&] { QTRY_COMPARE(page->bloc()->state().status, MessagesStatus::Success); }();
        return page;
    }

    // User 12 has an empty name, an empty last message and nothing unread, to bring out the
    // fallback texts. User 13 has a name in lower case and an unread count sent as text, to check
    // the capital initial and that "3" is accepted.
    HttpReply inbox =
        HttpReply::json({{"success", true},
                         {"conversations", QJsonArray{QJsonObject{{"other_user_id", 12},
                                                                  {"other_user_name", ""},
                                                                  {"last_message_text", ""},
                                                                  {"unread_count", 0}},
                                                      QJsonObject{{"other_user_id", 13},
                                                                  {"other_user_name", "hanna Girma"},
                                                                  {"last_message_text", "See you on Thursday"},
                                                                  {"unread_count", "3"}}}}});
    HttpReply thread =
        HttpReply::json({{"success", true},
                         {"messages", QJsonArray{message(12, "Hello"), message(7, "Hi, is it still for sale?"),
                                                 message(0, "System")}}});
    HttpReply send = HttpReply::json({{"success", true}});
    HttpReply markRead = HttpReply::json({{"success", true}});
    HttpReply supportContact = HttpReply::json({{"success", true}, {"support_user_id", 900}});
};

// Puts the whole text in at once, replacing what the field held, and sends only Enter as a real
// key event. Tests that depend on typing or on the cursor use QTest::keyClicks instead.
void typeAndPressEnter(ChatComposer *composer, const QString &text)
{
    composer->field()->setFocus();
    composer->setText(text);
    QTest::keyClick(composer->field(), Qt::Key_Return);
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name then runs once for each row with a new fixture.
class TestMessagesPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theInboxListsConversationsAndOpensAChat()
    {
        MessagesAppFixture f;
        auto *page = f.open<MessagesListPage>("/messages");
        QTRY_COMPARE(page->rows().size(), 2);
        // These pointers are used only while the first load is on show. After the reload further
        // down the rows are asked for again, since a reload may replace the row widgets.
        const QList<ConversationRow *> rows = page->rows();
        QCOMPARE(rows[0]->avatarInitial(), QStringLiteral("?"));
        QCOMPARE(rows[0]->subtitle(), QStringLiteral("No messages"));
        QCOMPARE(rows[0]->badgeText(), QString());
        QCOMPARE(rows[1]->avatarInitial(), QStringLiteral("H"));
        QCOMPARE(rows[1]->subtitle(), QStringLiteral("See you on Thursday"));
        QCOMPARE(rows[1]->badgeText(), QStringLiteral("3"));
        saveSnapshot(f.app.get(), "messages_inbox");

        QTest::mouseClick(rows[1], Qt::LeftButton);
        QTRY_VERIFY(f.page<ChatPage>());
        QCOMPARE(f.router().location(), QStringLiteral("/messages/13"));
        // Opening the chat is enough to mark its thread as read; the test does nothing else to
        // cause this request.
        QTRY_COMPARE(f.requestsOf("mark_read"), 1);

        // Back in the inbox, the thread just read counts as read.
        f.inbox = HttpReply::json(
            {{"success", true},
             {"conversations", QJsonArray{QJsonObject{
                                   {"other_user_id", 13}, {"other_user_name", "hanna Girma"}, {"unread_count", 0}}}}});
        // The new inbox reply is in place before the pop, because going back makes the inbox load
        // again. The same page object returns, and its rows going from two to one show that the
        // list was really fetched anew.
        f.router().pop();
        QTRY_COMPARE(f.page<MessagesListPage>(), page);
        QTRY_COMPARE(page->rows().size(), 1);
        QCOMPARE(page->rows()[0]->badgeText(), QString());
    }

    void anEmptyInboxAndAFailureSaySo()
    {
        MessagesAppFixture f;
        // An inbox without conversations is a successful reply and gets its own status, apart from
        // the failure that success=false brings after F5.
        f.inbox = HttpReply::json({{"success", true}, {"conversations", QJsonArray()}});
        auto *page = f.open<MessagesListPage>("/messages");
        QTRY_COMPARE(page->status()->status(), BodyStatus::empty);

        f.inbox = HttpReply::json({{"success", false}});
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_COMPARE(page->status()->status(), BodyStatus::failure);
    }

    void theBadgeIsRefreshedOncePerArrivalInSuccess()
    {
        MessagesAppFixture f;
        // The badge's own fetch at sign-in comes first.
        QTRY_VERIFY(f.service.answeredCount(kNotifications) >= 1);
        // Signing in already causes badge requests, so the test counts from this baseline. Opening
        // the inbox makes it before + 1, the second successful load before + 2, and the failed
        // load leaves it there.
        const int before = f.badgeRefreshes();
        auto *page = f.open<MessagesListPage>("/messages");
        QTRY_COMPARE(page->rows().size(), 2);
        QTRY_COMPARE(f.badgeRefreshes(), before + 1);

        // A rebuild that keeps the status asks nothing; the next success does.
        page->bloc().add(MessagesInboxLoadRequested{});
        QTRY_COMPARE(page->status()->status(), BodyStatus::content);
        // The page may still show the content of the first load when the status is checked above,
        // so this count is what really waits for the second load to succeed.
        QTRY_COMPARE(f.badgeRefreshes(), before + 2);
        f.inbox = HttpReply::json({{"success", false}});
        page->bloc().add(MessagesInboxLoadRequested{});
        QTRY_COMPARE(page->status()->status(), BodyStatus::failure);
        // Nothing to wait for: the failure must not refresh the badge.
        QTest::qWait(100);
        QCOMPARE(f.badgeRefreshes(), before + 2);
    }

    void messagesAreOnTheSideOfWhoSentThem()
    {
        MessagesAppFixture f;
        // The book_id in the location has to reach the messages URL as a query value, which is
        // checked near the end of this test.
        ChatPage *page = f.openChat("/messages/12?book_id=5");
        QVERIFY(page);
        ChatMessageList *list = page->messageList();
        QTRY_COMPARE(list->messageCount(), 3);
        // 12 is the other user, 7 the signed-in one, 0 nobody known.
        QVERIFY(!list->isOwn(0));
        QVERIFY(list->isOwn(1));
        QVERIFY(!list->isOwn(2));
        // With a viewport 360 wide, middle is 180 and the limit below is 180 + 120 = 300, so the
        // other user's bubble must end before five sixths of the width. The signed-in user's
        // bubble is only required to start further right than that one.
        const int middle = list->viewport()->width() / 2;
        QVERIFY(list->bubbleRect(0).right() < middle + list->viewport()->width() / 3);
        QVERIFY(list->bubbleRect(1).left() > list->bubbleRect(0).left());
        QCOMPARE(f.service.last(kMessages).queryValue("book_id"), QStringLiteral("5"));
        QTRY_VERIFY(list->isAtEnd());
        saveSnapshot(f.app.get(), "messages_chat");
    }

    // A word wider than a bubble may be (a link, a row of letters) breaks
    // inside itself: the bubble keeps its width limit and stays in view.
    void aLongWordStaysInsideItsBubble_data()
    {
        QTest::addColumn<int>("sender");
        QTest::addColumn<QString>("text");
        // One row is a single unbroken word from the signed-in user, the other a long word between
        // ordinary ones from user 12. Together they cover both sides of the chat and a break in
        // the middle of a sentence.
        QTest::newRow("own, one word") << 7 << QString(160, QLatin1Char('W'));
        QTest::newRow("theirs, words and a link")
            << 12 << QStringLiteral("See https://kirubooks.example/") + QString(150, QLatin1Char('x')) + " today";
    }
    void aLongWordStaysInsideItsBubble()
    {
        QFETCH(int, sender);
        QFETCH(QString, text);
        MessagesAppFixture f;
        f.thread = HttpReply::json({{"success", true}, {"messages", QJsonArray{message(sender, text)}}});
        ChatPage *page = f.openChat("/messages/12");
        QVERIFY(page);
        ChatMessageList *list = page->messageList();
        QTRY_COMPARE(list->messageCount(), 1);
        const QRect bubble = list->bubbleRect(0);
        // The limit is taken from the width of the app and cut to whole pixels: at 390 it is
        // 304.2, so 304. The measured width is printed on failure, since the fonts of the machine
        // influence it.
        QVERIFY2(bubble.width() <= int(f.app->width() * 0.78), qPrintable(QString::number(bubble.width())));
        QVERIFY(bubble.left() >= 0);
        // QRect::right() is the last column inside the rectangle, left + width - 1, so it must
        // stay strictly below the viewport width.
        QVERIFY(bubble.right() < list->viewport()->width());
        // Wrapped: several lines of text above the time.
        QVERIFY(bubble.height() > 3 * QFontMetrics(list->font()).height());
        saveSnapshot(f.app.get(), "messages_long_word");
    }

    // The chat is with user 12 in all rows, and the look depends on whether the reply names that
    // id, as a number or as text. support=1 in the link is neither enough by itself (the reply
    // with "13") nor needed (the plain link with 12). A failed request, a body that is not JSON
    // and an id such as "12a" all leave the ordinary chat.
    void theSupportLookNeedsTheWebServiceToNameTheUser_data()
    {
        QTest::addColumn<QString>("location");
        // The contact reply is held as raw bytes, so that a row can also send a body that is no
        // JSON at all.
        QTest::addColumn<QByteArray>("contact");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("support");
        QTest::newRow("support link, matching")
            << "/messages/12?support=1" << QByteArray("{\"success\":true,\"support_user_id\":12}") << 200 << true;
        QTest::newRow("support link, another user as text")
            << "/messages/12?support=1" << QByteArray("{\"success\":true,\"support_user_id\":\"13\"}") << 200 << false;
        QTest::newRow("support link, contact fails") << "/messages/12?support=1" << QByteArray("{}") << 500 << false;
        // The id is read whatever the reply's `success` says.
        QTest::newRow("support link, contact says no")
            << "/messages/12?support=1" << QByteArray("{\"success\":false,\"support_user_id\":12}") << 200 << true;
        QTest::newRow("plain link, reply without success")
            << "/messages/12" << QByteArray("{\"support_user_id\":12}") << 200 << true;
        QTest::newRow("plain link, another user without success")
            << "/messages/12" << QByteArray("{\"support_user_id\":\"12a\"}") << 200 << false;
        QTest::newRow("plain link, not JSON") << "/messages/12" << QByteArray("<html>12</html>") << 200 << false;
        QTest::newRow("plain link, matching as text")
            << "/messages/12" << QByteArray("{\"success\":true,\"support_user_id\":\"12\"}") << 200 << true;
        QTest::newRow("support flag not 1")
            << "/messages/12?support=true" << QByteArray("{\"success\":true,\"support_user_id\":13}") << 200 << false;
    }
    void theSupportLookNeedsTheWebServiceToNameTheUser()
    {
        QFETCH(QString, location);
        QFETCH(QByteArray, contact);
        QFETCH(int, status);
        QFETCH(bool, support);
        MessagesAppFixture f;
        f.supportContact = HttpReply::text(contact, status, "application/json");
        ChatPage *page = f.openChat(location);
        QVERIFY(page);
        // The contact is asked for on plain links too. Waiting for the answer matters most for the
        // rows without the support look: before it arrives the ordinary title would be there
        // anyway and the check would prove nothing.
        QTRY_COMPARE(f.service.answeredCount(kSupportContact), 1);
        if (support) {
            QTRY_VERIFY(page->showsSupportLook());
            QCOMPARE(page->appBar()->title(), QStringLiteral("Kiru Books Support"));
            QCOMPARE(page->appBar()->subtitle(), QStringLiteral("Replies from our team"));
            QCOMPARE(page->appBar()->height(), KiruAppBar::kTallHeight);
            return;
        }
        // A late switch has nothing to wait for: give the answer a moment.
        QTest::qWait(100);
        QVERIFY(!page->showsSupportLook());
        QCOMPARE(page->appBar()->title(), QStringLiteral("Chat"));
    }

    void aChatWithoutAUserAsksNothing_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("user 0") << "/messages/0";
        // 99999999999 is above 2147483647, the largest 32-bit int. Cut down to 32 bits it would
        // turn into 1215752191, which looks like a normal id, so it has to be refused and not
        // shortened.
        QTest::newRow("too large for an id") << "/messages/99999999999";
        QTest::newRow("no number") << "/messages/abc";
    }
    void aChatWithoutAUserAsksNothing()
    {
        QFETCH(QString, location);
        MessagesAppFixture f;
        ChatPage *page = f.open<ChatPage>(location);
        QVERIFY(page);
        // No bloc is created for such a location, so nothing exists that could load a thread or
        // mark it as read; the page shows its not-found widget instead.
        QVERIFY(!page->bloc());
        QVERIFY(page->findChild<QWidget *>("chatNotFound"));
        QTest::qWait(100); // nothing to wait for: no request may leave
        // Only the inbox beneath it loads.
        QCOMPARE(f.requestsOf("conversation"), 0);
        QCOMPARE(f.requestsOf("mark_read"), 0);
        QCOMPARE(f.service.requestCount(kSupportContact), 0);
    }

    void enterSendsAndTheTextGoesOnlyOnceSent()
    {
        MessagesAppFixture f;
        ChatPage *page = f.openChat("/messages/12");
        QVERIFY(page);
        ChatComposer *composer = page->composer();

        // Blanks only: nothing is sent and the blanks stay.
        typeAndPressEnter(composer, "   ");
        QTest::qWait(50); // nothing to wait for: no send may start
        QCOMPARE(f.requestsOf("send"), 0);
        QCOMPARE(composer->text(), QStringLiteral("   "));

        // The delay keeps the send in flight long enough to see the sending state and to press
        // Enter a second time.
        f.send.delayMs = 300;
        // The first load gave three messages and this reply has two, so a count of 2 at the end
        // can only come from reading the thread again after the send.
        f.thread = HttpReply::json(
            {{"success", true}, {"messages", QJsonArray{message(12, "Hello"), message(7, "Is it signed?")}}});
        typeAndPressEnter(composer, " Is it signed? ");
        QTRY_VERIFY(composer->isSending());
        QVERIFY(!composer->sendButton()->isEnabled());
        QVERIFY(composer->findChild<CircularProgress *>("chatSendProgress")->isVisible());
        // The text stays in the field as typed, outer blanks included, until the send has
        // succeeded.
        QCOMPARE(composer->text(), QStringLiteral(" Is it signed? "));
        // A second press while the first is in flight sends nothing.
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QTRY_VERIFY(!composer->isSending());
        QCOMPARE(f.requestsOf("send"), 1);
        // These compares do not poll, because sending is expected to last until the thread has
        // been read again. When it ends, the GET must be the latest request, the field empty and
        // the new thread in the list.
        QCOMPARE(f.service.last(kMessages).method, QByteArray("GET"));
        QCOMPARE(composer->text(), QString());
        QCOMPARE(page->messageList()->messageCount(), 2);
        QTRY_VERIFY(page->messageList()->isAtEnd());
    }

    // A refused send keeps the text to try again; once the service has the
    // message its text goes, even when the thread cannot be read again
    // (Enter again would send it twice).
    void aFailedSendOrReFetchSaysWhy_data()
    {
        QTest::addColumn<bool>("sendFails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("textLeft");
        QTest::newRow("send refused") << true << "You cannot message this user"
                                      << "Hello again";
        QTest::newRow("re-fetch fails") << false << "Failed to load messages"
                                        << "";
    }
    void aFailedSendOrReFetchSaysWhy()
    {
        QFETCH(bool, sendFails);
        QFETCH(QString, message);
        QFETCH(QString, textLeft);
        MessagesAppFixture f;
        ChatPage *page = f.openChat("/messages/12");
        QVERIFY(page);
        // The failing reply is set only after openChat has seen the first load succeed. Set
        // earlier, the broken thread reply would fail that first load and not the re-fetch after
        // the send.
        if (sendFails)
            f.send = HttpReply::json({{"success", false}, {"message", message}});
        else
            f.thread = HttpReply::json({{"success", false}});
        QTest::mouseClick(page->composer()->sendButton(), Qt::LeftButton); // empty: nothing
        page->composer()->field()->setFocus();
        QTest::keyClicks(page->composer()->field(), "Hello again");
        QTest::keyClick(page->composer()->field(), Qt::Key_Return);
        QTRY_COMPARE(currentSnackBarText(page), message);
        QTRY_VERIFY(!page->composer()->isSending());
        QCOMPARE(page->composer()->text(), textLeft);
        // Neither failure touches the thread on show: its three messages from the first load
        // remain.
        QCOMPARE(page->messageList()->messageCount(), 3);
        QTest::keyClick(page->composer()->field(), Qt::Key_Return);
        QTest::qWait(50); // nothing to wait for: an empty field sends nothing
        // A refused send left its text in the field, so the second Enter sends again and makes 2.
        // After the failed re-fetch the field is empty and the count stays at 1. The click on the
        // empty composer above adds nothing in either row.
        QCOMPARE(f.requestsOf("send"), sendFails ? 2 : 1);
    }

    // Typing goes on while a slow send is under way: only the sent words
    // leave the field.
    void textTypedDuringASendStays()
    {
        MessagesAppFixture f;
        ChatPage *page = f.openChat("/messages/12");
        QVERIFY(page);
        ChatComposerField *field = page->composer()->field();
        // The send has to be slow enough for the extra typing to fall inside it.
        f.send.delayMs = 400;
        field->setFocus();
        QTest::keyClicks(field, "First message");
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(page->composer()->isSending());
        QTest::keyClicks(field, " and more");
        QTRY_VERIFY(!page->composer()->isSending());
        QCOMPARE(f.requestsOf("send"), 1);
        QJsonValue sent;
        // The send is searched for among all recorded requests, because the re-fetch of the thread
        // comes after it and would be the last one.
        for (const HttpRequest &request : f.service.requestsTo(kMessages)) {
            if (request.method == "POST" && request.json().value("action") == QLatin1String("send"))
                sent = request.json().value("message");
        }
        QCOMPARE(sent, QJsonValue("First message"));
        QCOMPARE(page->composer()->text(), QStringLiteral("and more"));
        // The field held "First message and more", 22 characters with the cursor at the end. The
        // 13 sent characters and the blank after them go, so the cursor moves from 22 to 8, which
        // is the end of "and more".
        QCOMPARE(field->textCursor().position(), 8);
    }

    void theFieldGrowsToSixLines()
    {
        MessagesAppFixture f;
        ChatPage *page = f.openChat("/messages/12");
        QVERIFY(page);
        ChatComposerField *field = page->composer()->field();
        // Taken while the field is still empty, as the height to compare the grown field with.
        const int oneLine = field->height();
        field->setPlainText("one\ntwo\nthree");
        QTRY_COMPARE(field->shownLines(), 3);
        QVERIFY(field->height() > oneLine);
        // Nine lines are more than the field may show, so the number of shown lines stops at
        // kMaxLines.
        field->setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9");
        QTRY_COMPARE(field->shownLines(), ChatComposerField::kMaxLines);
        // Shift+Enter starts a line; nothing is sent.
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.requestsOf("send"), 0);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated
// .moc has to be included after it.
KIRU_TEST_MAIN(TestMessagesPages)
#include "tst_messages_pages.moc"
