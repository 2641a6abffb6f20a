/*
 * Checks how a notification's link, type and timestamp become an in-app route, an icon name and an
 * age text. Each slot ending in _data fills a table, and Qt Test runs the slot of the same name
 * without that ending once per row. The columns hold optional text, so a row can tell an absent
 * value from a blank one. The API base address is set before the first row runs.
 */
#include <QtTest>

#include "core/constants/app_config.h"
#include "core/navigation/notification_targets.h"
#include "support/test_main.h"

using namespace kiru;

using OptionalText = std::optional<QString>;
// Test table columns and QFETCH go through Qt's meta types, which do not know
// std::optional<QString> until it is declared here.
Q_DECLARE_METATYPE(OptionalText)

namespace {

OptionalText none()
{
    return std::nullopt;
}

OptionalText text(const char *value)
{
    return QString::fromUtf8(value);
}

} // namespace

class TestNotificationTargets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots; the rows with full addresses are written for
    // this host.
    void initTestCase() { AppConfig::overrideApiBaseUrl(QStringLiteral("https://kirubooks.com")); }

    void routes_data()
    {
        QTest::addColumn<OptionalText>("link");
        QTest::addColumn<OptionalText>("type");
        QTest::addColumn<OptionalText>("route");

        QTest::newRow("book page") << text("https://kirubooks.com/book.php?id=15") << none() << text("/books/15");
        QTest::newRow("upper-case php") << text("/BOOK.PHP?id=15") << none() << text("/books/15");
        QTest::newRow("book without id") << text("book.php") << none() << text("/books");
        QTest::newRow("www host") << text("https://www.kirubooks.com/post.php?id=3") << none() << text("/posts/3");
        QTest::newRow("messages user_id") << text("/messages.php?user_id=9") << none() << text("/messages/9");
        // When both parameters are present, user wins over user_id: 4 is taken, not 9.
        QTest::newRow("messages user first") << text("/messages.php?user=4&user_id=9") << none() << text("/messages/4");
        QTest::newRow("awards award_id") << text("/awards.php?id=1&award_id=8") << none() << text("/awards/8");
        QTest::newRow("rentals") << text("/my-rentals.php") << none() << text("/rentals/mine?tab=requests");
        QTest::newRow("search pdf") << text("/search.php?q=anything&type=pdf") << none() << text("/digitals");
        // An empty search adds no query to the route, and the type matches in any letter case.
        QTest::newRow("search rentals empty") << text("/search.php?type=Rentals&search=") << none() << text("/rentals");
        QTest::newRow("search books plus")
            << text("/search.php?q=love+story") << none() << text("/books?search=love+story");
        // The escaped ampersand has to stay escaped in the route; written out, "a&b" would be cut
        // into the search "a" and a second parameter.
        QTest::newRow("search audio") << text("/search.php?search=a%26b&type=audio") << none()
                                      << text("/audio?search=a%26b");
        QTest::newRow("new-released id") << text("/new-released.php?id=5") << none() << text("/new-released/5");
        // Without an id this page gives no route of its own, so the type decides.
        QTest::newRow("new-released falls to type")
            << text("/new-released.php") << text("wallet_topup") << text("/wallet");
        QTest::newRow("type message anywhere") << none() << text("book_message") << text("/messages");
        // A blank link counts as absent, and the type is matched without its outer blanks and
        // letter case.
        QTest::newRow("type deposit") << text(" ") << text(" Deposit_Approved ") << text("/wallet");
        QTest::newRow("type lottery") << none() << text("lottery_win") << text("/lottery");
        // The page travels as one escaped path parameter: it gains a leading slash, and the blank
        // in "1 2" becomes a plus.
        QTest::newRow("unknown page to bridge")
            << text("about-us.php?a=1 2") << text("promo") << text("/webview?path=%2Fabout-us.php%3Fa%3D1+2");
        QTest::newRow("website address to bridge")
            << text("https://kirubooks.com/tenders.php?x=1") << none() << text("/webview?path=%2Ftenders.php%3Fx%3D1");
        QTest::newRow("blank link unknown type") << text("   ") << text("promo") << none();
        QTest::newRow("nothing") << none() << none() << none();
        QTest::newRow("other site") << text("https://evil.example/phish.php") << none() << none();
        QTest::newRow("other site book") << text("https://evil.example/book.php?id=1") << none() << none();
        // A link to another site is passed over, but a known type still gives a route.
        QTest::newRow("other site type decides") << text("https://evil.example/x") << text("wallet") << text("/wallet");
        // Two leading slashes name a host, so this is an address on another site and not a path.
        QTest::newRow("protocol relative") << text("//evil.example/book.php?id=1") << none() << none();
        QTest::newRow("script") << text("javascript:alert(1)") << none() << none();
        // An id is taken from the link as it stands: a control character in it leads nowhere.
        QTest::newRow("line break in an id") << text("/book.php?id=1%0A2") << none() << none();
        QTest::newRow("tab in a user") << text("/messages.php?user=%09") << none() << none();
        // The C++ literal holds a single backslash, which browsers read like a slash, making this
        // another form of the row with two slashes.
        QTest::newRow("backslash to another host") << text("/\\evil.example") << none() << none();
        // Put together from pieces because text() takes a C string, which would end at the NUL.
        QTest::newRow("nul in a bridged page")
            << OptionalText(QStringLiteral("/boo") + QChar(0) + QStringLiteral("k?x=1")) << none() << none();
    }

    void routes()
    {
        QFETCH(OptionalText, link);
        QFETCH(OptionalText, type);
        QFETCH(OptionalText, route);
        QCOMPARE(notificationRoute(link, type), route);
    }

    void icons_data()
    {
        QTest::addColumn<OptionalText>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("lottery") << text("Lottery_draw") << "confirmation_num_outlined";
        QTest::newRow("message") << text("new_message") << "chat_bubble_outline";
        QTest::newRow("interest") << text("book_interest") << "favorite_border";
        QTest::newRow("refund") << text("presale_refund") << "storefront_outlined";
        QTest::newRow("payment") << text("delivery_payment") << "account_balance_wallet_outlined";
        QTest::newRow("absent") << none() << "notifications_none";
    }

    void icons()
    {
        QFETCH(OptionalText, type);
        QFETCH(QString, icon);
        QCOMPARE(notificationIcon(type), icon);
    }

    void ages_data()
    {
        QTest::addColumn<OptionalText>("timestamp");
        QTest::addColumn<QString>("age");
        QTest::newRow("absent") << none() << "";
        QTest::newRow("30 s") << text("2026-03-20 11:59:30") << "just now";
        QTest::newRow("90 s") << text("2026-03-20 11:58:30") << "1m ago";
        // From 12:01 to 12:00 the next day is 23 h 59 min; hours are cut off, not rounded up to a
        // day.
        QTest::newRow("23 h 59") << text("2026-03-19T12:01:00") << "23h ago";
        QTest::newRow("6 days") << text("2026-03-14 12:00:00") << "6d ago";
        QTest::newRow("future") << text("2026-03-21 12:00:00") << "just now";
        // 20 days left in February plus 20 in March make 40, past the "d ago" form; the year is
        // left out because it is the year of now.
        QTest::newRow("40 days") << text("2026-02-08 12:00:00") << "8 Feb";
        QTest::newRow("other year") << text("2025-12-31 08:00:00") << "31 Dec 2025";
        QTest::newRow("date only") << text("2026-01-02") << "2 Jan";
        // Text that is no date is shown as it came, without its outer blanks.
        QTest::newRow("unparsable") << text("  yesterday ") << "yesterday";
    }

    void ages()
    {
        QFETCH(OptionalText, timestamp);
        QFETCH(QString, age);
        // A fixed noon keeps the ages independent of the day the test runs; local time fits the
        // timestamps, which carry no zone.
        const QDateTime now(QDate(2026, 3, 20), QTime(12, 0), Qt::LocalTime);
        QCOMPARE(notificationAge(timestamp, now), age);
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it.
KIRU_TEST_GUILESS_MAIN(TestNotificationTargets)
#include "tst_notification_targets.moc"
