/*
 * Checks the community hub inside the whole app: the order of its entries, the column layout at
 * the width where it changes, where two entries lead a guest, and the entrance animation when the
 * user comes back. Each test builds its own fixture, which starts the app, and then opens the hub
 * before touching its rows. Layout and animation settle through the event loop, so the tests wait
 * for a final width or a stopped animation before they measure or take a snapshot.
 */
#include <QGridLayout>
#include <QVariantAnimation>
#include <QtTest>

#include "core/widgets/brand/brand_hub_menu_row.h"
#include "features/community_hub/presentation/pages/community_hub_page.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

struct HubFixture : WholeAppFixture {
    explicit HubFixture(bool signedIn)
    {
        // The account is served before the app starts, so that the first questions about it
        // already meet the right reply.
        serveAccount(signedIn);
        start(signedIn);
    }

    CommunityHubPage *openHub() { return open<CommunityHubPage>(QStringLiteral("/community")); }

    BrandHubMenuRow *row(CommunityHubPage *hub, const QString &title) const
    {
        // Rows are found by their exact text, and nullptr means no match. The tests click the
        // result directly, so a title passed in must be spelled as on the page.
        for (BrandHubMenuRow *candidate : hub->rows()) {
            if (candidate->text() == title)
                return candidate;
        }
        return nullptr;
    }
};

// The room the rows have: the entries' width less their side insets.
int roomForRows(CommunityHubPage *hub)
{
    QWidget *entries = hub->findChild<QWidget *>(QStringLiteral("communityHubEntries"));
    const QMargins margins = entries->layout()->contentsMargins();
    return entries->width() - margins.left() - margins.right();
}

} // namespace

class TestCommunityHubPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEntriesKeepTheirOrder()
    {
        HubFixture f(false);
        CommunityHubPage *hub = f.openHub();
        QStringList titles;
        for (BrandHubMenuRow *row : hub->rows())
            titles.append(row->text());
        QCOMPARE(titles,
                 QStringList({"Book Delivery", "Book Reviews", "Free book giveaways", "Book Auctions", "Donate Books",
                              "Bulk Sellers", "Kiru Quiz", "Posts", "Events", "Awards", "Authors", "Rare books",
                              "First editions", "Shop from authors", "Presales", "Buyer requests"}));
        // Index 5 is "Bulk Sellers", as the order checked above guarantees.
        QCOMPARE(hub->rows().at(5)->subtitle(), QStringLiteral("Buy in quantity"));
        // Rows may still be moving or fading before this point, and the picture would differ from
        // run to run.
        QTRY_COMPARE(hub->entrance()->state(), QAbstractAnimation::Stopped);
        saveSnapshot(f.app.get(), "community_hub_wide");
    }

    // Two columns from 640 pixels of room, filled row by row; one below.
    void columnsFollowTheRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("columns");
        QTest::newRow("639") << 639 << 1;
        QTest::newRow("640") << 640 << 2;
    }
    void columnsFollowTheRoom()
    {
        QFETCH(int, room);
        QFETCH(int, columns);
        HubFixture f(false);
        CommunityHubPage *hub = f.openHub();
        // Waiting for more than 700 makes sure that the wide layout is in place and that both
        // cases shrink the window. With 900 of room and 640 wanted, 260 come off the window's
        // width.
        QTRY_VERIFY(roomForRows(hub) > 700);
        // The rows' room follows the window's width one for one.
        f.app->resize(f.app->width() - (roomForRows(hub) - room), f.app->height());
        QTRY_COMPARE(roomForRows(hub), room);
        QCOMPARE(hub->columns(), columns);
        // The static rule and the live page must agree on the same room.
        QCOMPARE(CommunityHubPage::columnsFor(room), columns);
        QTRY_COMPARE(hub->entrance()->state(), QAbstractAnimation::Stopped);
        if (columns == 1)
            saveSnapshot(f.app.get(), "community_hub_narrow");

        const QList<BrandHubMenuRow *> &rows = hub->rows();
        QTRY_VERIFY(rows.first()->width() > 0);
        for (int i = 1; i < rows.size(); ++i) {
            const QRect before = rows[i - 1]->geometry();
            const QRect here = rows[i]->geometry();
            // These rows begin a line: each one in a single column, the even indexes in two. They
            // line up with the first row's left edge and lie below the row before.
            if (columns == 1 || i % 2 == 0) {
                QCOMPARE(here.x(), rows.first()->x());
                QVERIFY2(here.top() >= before.bottom() + 12, qPrintable(rows[i]->text()));
            } else {
                QCOMPARE(here.y(), before.y());
                // QRect::right() is the last pixel inside, so 1 more gives the true edge and 12 is
                // the gap. In 640 pixels each column is (640 - 12) / 2 = 314 wide, and the second
                // starts at 326.
                QCOMPARE(here.x(), before.right() + 1 + 12);
                QCOMPARE(here.width(), before.width());
            }
        }
    }

    void bulkSellersAsksAGuestToSignInFirst()
    {
        HubFixture f(false);
        CommunityHubPage *hub = f.openHub();
        QTest::mouseClick(f.row(hub, "Bulk Sellers"), Qt::LeftButton);
        // The page asked for travels along in "next", with its slash encoded as %2F.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fbulk-sellers"));
    }

    // "Posts" needs no sign-in: a guest is taken there at once (the feed's
    // page, or the website's while the app has none).
    void postsOpensForAGuest()
    {
        HubFixture f(false);
        CommunityHubPage *hub = f.openHub();
        QTest::mouseClick(f.row(hub, "Posts"), Qt::LeftButton);
        const auto openedPosts = [&f] {
            if (f.router().location() == QLatin1String("/posts"))
                return true;
            const QList<QUrl> &opened = f.container->launcher->opened;
            return !opened.isEmpty() && opened.last().path().endsWith(QLatin1String("/posts"));
        };
        QTRY_VERIFY(openedPosts());
        QVERIFY(!f.router().location().startsWith(QLatin1String("/login")));
    }

    void theEntranceDoesNotReplayOnReturn()
    {
        HubFixture f(true);
        CommunityHubPage *hub = f.openHub();
        // The first run has to be over before leaving; otherwise a stopped animation later on
        // would say nothing about a replay.
        QTRY_COMPARE(hub->entrance()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(hub->entrance()->currentValue().toDouble(), 1.0);
        f.router().push(QStringLiteral("/help"));
        QTRY_VERIFY(!hub->isVisible());
        f.router().pop();
        QTRY_VERIFY(hub->isVisible());
        // The same object has come back, so the hub stayed alive beneath the help page.
        QCOMPARE(f.page<CommunityHubPage>(), hub);
        // Read at once, without polling: a replay would be found running here, while waiting would
        // let it finish unnoticed.
        QCOMPARE(hub->entrance()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(hub->rows().last()->progress(), 1.0);
    }
};

KIRU_TEST_MAIN(TestCommunityHubPage)
#include "tst_community_hub_page.moc"
