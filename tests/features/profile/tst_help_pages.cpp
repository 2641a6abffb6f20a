/*
 * Checks the help hub, the about page and the information pages against a fake service and a
 * launcher that records the addresses it is asked to open. HelpBackend supplies the articles and
 * support contacts and has to be installed before the hub opens, because the hub requests both on
 * opening. Tests then type or click and compare the results line, the snack bar, the router's
 * location or the launcher's record. Where nothing should change, a short wait gives a wrong
 * reaction time to appear.
 */
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "app/routes/community_routes.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/snack_bar.h"
#include "features/profile/account_app_fixture.h"
#include "features/profile/presentation/pages/about_page.h"
#include "features/profile/presentation/pages/help_hub_page.h"
#include "features/profile/presentation/pages/info_page.h"
#include "features/profile/presentation/widgets/support_action_tile.h"
#include "features/webview_bridge/presentation/pages/bridged_web_view_page.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kFaq = QStringLiteral("/api/help-faq.php");
const QString kContact = QStringLiteral("/api/support-contact.php");

// Builds numbered articles with their ids as text, so articles(3) has the ids "1" to "3". A count
// of zero gives an empty list, which the page reports as no match.
QJsonArray articles(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"id", QString::number(i + 1)},
                                 {"category", "Buying"},
                                 {"question", QStringLiteral("Question %1").arg(i + 1)},
                                 {"answer", "An answer."}});
    return items;
}

// Help articles by search text: `hits` maps a search to its number of
// articles (all twelve without a search); an answer may be held back.
struct HelpBackend {
    // A search that is not listed here finds nothing, as value() then returns 0.
    QHash<QString, int> hits;
    // Milliseconds by search text; a search that is not listed is answered without delay.
    QHash<QString, int> delays;
    // By default a success without any details, which leaves the page on its built-in contacts.
    QJsonObject contact{{"success", true}};

    void install(FakeWebService &service)
    {
        service.on(kFaq, [this](const HttpRequest &request) {
            const QString search = request.queryValue("search");
            // Decides by whether the parameter is present, not by its text: without it come all
            // twelve, "refund" gives its listed 3, and "zzz" gives none.
            HttpReply reply = HttpReply::json(
                {{"success", true}, {"items", articles(request.hasQuery("search") ? hits.value(search) : 12)}});
            reply.delayMs = delays.value(search);
            return reply;
        });
        service.on(kContact, [this](const HttpRequest &) { return HttpReply::json(contact); });
    }
};

// Finds the widget by object name whatever its type, so tiles and buttons are clicked alike. The
// name must exist on the page.
void click(QWidget *page, const QString &name)
{
    QTest::mouseClick(page->findChild<QWidget *>(name), Qt::LeftButton);
}

} // namespace

// Apart from the live chat test, these run as a guest, because help and information pages have to
// work without an account.
class TestHelpPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows cover each form of the results line: plural, singular, the plain article count
    // without a search, and the no-match text. "q wins" gives both parameters, and q must be used
    // even though it comes second.
    void openingWithAQuerySearchesAtOnce_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        QTest::newRow("q") << "/help?q=refund"
                           << "refund"
                           << "3 results for “refund”";
        QTest::newRow("search") << "/help?search=ship"
                                << "ship"
                                << "1 result for “ship”";
        QTest::newRow("q wins") << "/help?search=ship&q=refund"
                                << "refund"
                                << "3 results for “refund”";
        QTest::newRow("none") << "/help"
                              << ""
                              << "12 articles";
        QTest::newRow("no match") << "/help?q=zzz"
                                  << "zzz"
                                  << "No articles matched “zzz”. Try different keywords or contact us below.";
    }

    void openingWithAQuerySearchesAtOnce()
    {
        QFETCH(QString, location);
        QFETCH(QString, field);
        QFETCH(QString, line);
        AccountAppFixture f(false);
        HelpBackend backend;
        backend.hits = {{"refund", 3}, {"ship", 1}};
        backend.install(f.service);
        auto *page = f.open<HelpHubPage>(location);
        QCOMPARE(page->searchField()->text(), field);
        QTRY_COMPARE(page->resultsText(), line);
        // One request in total: a page opened with a query must not first load the full list and
        // then search.
        QCOMPARE(f.service.requestsTo(kFaq).size(), 1);
        if (field.isEmpty()) {
            QVERIFY(!f.service.requestsTo(kFaq)[0].hasQuery("search"));
            QTRY_VERIFY(page->isVisible());
            saveSnapshot(f.app.get(), "help_hub");
        }
    }

    // Two guards are tested: keys typed in quick succession make one request, and an answer to an
    // older search never replaces a newer one.
    void typingSearchesOnceAfterAPauseAndOnlyTheNewestAnswerShows()
    {
        AccountAppFixture f(false);
        HelpBackend backend;
        // "s" has a result of its own, so a search sent after the first key would be answered with
        // real articles and not pass for an empty one.
        backend.hits = {{"s", 5}, {"shi", 2}, {"ship", 1}};
        backend.delays = {{"shi", 600}};
        backend.install(f.service);
        auto *page = f.open<HelpHubPage>("/help");
        QTRY_COMPARE(page->resultsText(), QStringLiteral("12 articles"));
        f.service.clearRequests();

        QTest::keyClicks(page->searchField(), "shi");
        // Three keys but one request, and the next line checks that it carries the whole "shi" and
        // not a part of it.
        QTRY_COMPARE(f.service.requestsTo(kFaq).size(), 1);
        QCOMPARE(f.service.requestsTo(kFaq)[0].queryValue("search"), QStringLiteral("shi"));

        // The slow answer for "shi" arrives after the one for "ship": dropped.
        QTest::keyClicks(page->searchField(), "p");
        // Return submits "ship" while the answer for "shi" is still held back for 600 ms, which
        // makes the answers arrive in reverse order.
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QTRY_COMPARE(page->resultsText(), QStringLiteral("1 result for “ship”"));
        // Two answers, one for "shi" and one for "ship". Only once the late one is out does
        // checking the unchanged results prove anything.
        QTRY_COMPARE(f.service.answeredCount(kFaq), 2);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QCOMPARE(page->resultsText(), QStringLiteral("1 result for “ship”"));
        QCOMPARE(page->articles().size(), 1);
    }

    void failedSearchSaysSo()
    {
        AccountAppFixture f(false);
        // The reply claims success, but its question is a number where text is expected. The page
        // must report this as a failed load and not as an empty result.
        f.service.reply(kFaq, {{"success", true}, {"items", QJsonArray{QJsonObject{{"question", 5}}}}});
        auto *page = f.open<HelpHubPage>("/help");
        QTRY_COMPARE(page->resultsText(), QStringLiteral("Could not load help articles. Check your connection."));
    }

    void contactsKeepTheBuiltInOnesForBlanks()
    {
        AccountAppFixture f(false);
        HelpBackend backend;
        // The email is only spaces and so counts as missing, the phone replaces the built-in one,
        // and the id arrives as text but must be read as the number 42.
        backend.contact = {
            {"success", true}, {"email", "  "}, {"phone", "+251 900 000 000"}, {"support_user_id", "42"}};
        backend.install(f.service);
        auto *page = f.open<HelpHubPage>("/help");
        // The id has no built-in value to be confused with, so its arrival shows that the reply
        // has been read and the other contacts can be checked at once.
        QTRY_COMPARE(page->contacts().supportUserId, std::optional<int>(42));
        QCOMPARE(page->contacts().email, SupportContacts::builtIn().email);
        QCOMPARE(page->findChild<SupportActionTile *>("helpEmail")->subtitle(), SupportContacts::builtIn().email);
        QCOMPARE(page->findChild<SupportActionTile *>("helpCall")->subtitle(),
                 QStringLiteral("Mon–Fri, 9 AM–6 PM · +251 900 000 000"));
    }

    // Chat needs a usable id from a successful reply. Zero counts as no id, and 42 is ignored when
    // success is false.
    void liveChatNeedsASupportUser_data()
    {
        QTest::addColumn<QJsonObject>("contact");
        QTest::addColumn<bool>("opens");
        QTest::newRow("text id") << QJsonObject{{"success", true}, {"support_user_id", "42"}} << true;
        QTest::newRow("zero") << QJsonObject{{"success", true}, {"support_user_id", 0}} << false;
        QTest::newRow("missing") << QJsonObject{{"success", true}} << false;
        QTest::newRow("not a success") << QJsonObject{{"success", false}, {"support_user_id", 42}} << false;
    }

    void liveChatNeedsASupportUser()
    {
        QFETCH(QJsonObject, contact);
        QFETCH(bool, opens);
        AccountAppFixture f(true);
        HelpBackend backend;
        backend.contact = contact;
        backend.install(f.service);
        auto *page = f.open<HelpHubPage>("/help");
        QTRY_COMPARE(f.service.answeredCount(kContact), 1);
        if (opens) {
            // The answer having been sent does not mean that the page has read it, so the tap
            // waits until the id is there.
            QTRY_VERIFY(page->contacts().supportUserId);
        } else {
            // Nothing changes when the contacts arrive: a short moment for
            // the page to read them before the tap.
            QTest::qWait(50);
        }
        click(page, "helpLiveChat");
        if (opens) {
            QTRY_COMPARE(f.router().location(), QStringLiteral("/messages/42?support=1"));
        } else {
            QCOMPARE(currentSnackBarText(f.app.get()),
                     QStringLiteral("Live chat is unavailable right now. Please email us."));
            QCOMPARE(f.router().location(), QStringLiteral("/help"));
        }
    }

    void contactLaunchFailuresSaySo()
    {
        AccountAppFixture f(false);
        HelpBackend backend;
        backend.install(f.service);
        // The launcher now refuses each address, as on a machine with no program for it, but it
        // still records what it was asked to open.
        f.container->launcher->accept = false;
        auto *page = f.open<HelpHubPage>("/help");
        click(page, "helpEmail");
        QCOMPARE(currentSnackBarText(f.app.get()),
                 QStringLiteral("Could not open email app for ") + SupportContacts::builtIn().email);
        click(page, "helpTelegram");
        // The message about the email is still on show at this point, so the check waits until the
        // new one has replaced it.
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not open Telegram"));
        QCOMPARE(f.container->launcher->opened.last(), QUrl(SupportContacts::builtIn().telegramUrl));
    }

    // A line break in the address could add headers such as Bcc to the mail, and a tab is refused
    // by the same rule.
    void mailGoesOnlyToAnAddressWithoutControlCharacters_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("opens");
        QTest::newRow("plain") << "help@kirubooks.test" << true;
        QTest::newRow("line break adds a header") << "help@kirubooks.test\r\nBcc: all@other.host" << false;
        QTest::newRow("bare newline") << "help@kirubooks.test\nCc: all@other.host" << false;
        QTest::newRow("tab") << "help@kirubooks.test\tx" << false;
    }
    void mailGoesOnlyToAnAddressWithoutControlCharacters()
    {
        QFETCH(QString, email);
        QFETCH(bool, opens);
        AccountAppFixture f(false);
        HelpBackend backend;
        backend.contact = {{"success", true}, {"email", email}};
        backend.install(f.service);
        auto *page = f.open<HelpHubPage>("/help");
        // The page keeps the address exactly as received, control characters included. The refusal
        // comes later, when the tile is tapped.
        QTRY_COMPARE(page->contacts().email, email);
        click(page, "helpEmail");
        const QList<QUrl> &opened = f.container->launcher->opened;
        if (opens) {
            // Comparing the whole list shows that exactly one address was opened, and with nothing
            // added to it.
            QCOMPARE(opened, QList<QUrl>({QUrl(QStringLiteral("mailto:") + email)}));
        } else {
            QVERIFY(opened.isEmpty());
            QCOMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not open email app for ") + email);
        }
    }

    void aboutPageContactRows()
    {
        AccountAppFixture f(false);
        f.container->launcher->accept = false;
        auto *page = f.open<AboutPage>("/about");
        QTRY_VERIFY(page->isVisible());
        saveSnapshot(f.app.get(), "about");
        click(page, "aboutPhone");
        QCOMPARE(f.container->launcher->opened.size(), 1);
        QCOMPARE(f.container->launcher->opened.last().scheme(), QStringLiteral("tel"));
        // A refused call stays silent, unlike a refused email, which names the address so that the
        // user can copy it by hand.
        QCOMPARE(currentSnackBarText(f.app.get()), QString());
        click(page, "aboutEmail");
        QCOMPARE(currentSnackBarText(f.app.get()),
                 QStringLiteral("Could not open email app for ") + SupportContacts::builtIn().email);
        click(page, "aboutMore");
        // The launcher already holds the phone and email addresses, so the check waits for the
        // last entry to become the web address and not just for any entry.
        QTRY_VERIFY(!f.container->launcher->opened.isEmpty() &&
                    f.container->launcher->opened.last().toString().contains("/about?embed=1"));
    }

    // An empty path marks a key that has no page; "faq" must lead to the not-found view and not to
    // a web page with a wrong address.
    void informationPagesByKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::newRow("help") << "help"
                              << "/help?embed=1";
        QTest::newRow("about") << "about"
                               << "/about?embed=1";
        QTest::newRow("privacy") << "privacy"
                                 << "/privacy?embed=1";
        QTest::newRow("terms") << "terms"
                               << "/terms?embed=1";
        QTest::newRow("unknown") << "faq"
                                 << "";
    }

    void informationPagesByKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        AccountAppFixture f(false);
        // The page is created without a parent, so the test owns it and has to delete it.
        std::unique_ptr<QWidget> page(infoPageFor(key));
        auto *bridge = qobject_cast<BridgedWebViewPage *>(page.get());
        if (path.isEmpty()) {
            QVERIFY(!bridge);
            QCOMPARE(page->findChild<EmptyView *>()->findChild<QLabel *>()->text(), QStringLiteral("Page not found"));
            return;
        }
        QVERIFY(bridge);
        QCOMPARE(bridge->path(), path);
        // These pages have to be readable without an account, so each known key must give a page
        // that lets guests in.
        QVERIFY(bridge->allowsGuest());
    }

    // Takes the route a guest would, from the hub to the privacy page. Reaching the launcher shows
    // that the page really opened, and the location shows that no sign-in came in between.
    void privacyOpensForAGuestWithoutSignIn()
    {
        AccountAppFixture f(false);
        f.router().go("/profile");
        f.router().push("/privacy");
        QTRY_VERIFY(!f.container->launcher->opened.isEmpty());
        QVERIFY(f.container->launcher->opened.last().toString().contains("/privacy?embed=1"));
        QVERIFY(!f.router().location().startsWith("/login"));
    }
};

KIRU_TEST_MAIN(TestHelpPages)
#include "tst_help_pages.moc"
