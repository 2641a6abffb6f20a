/*
 * Drives the public profile page inside the whole app against a fake web service, and checks its
 * text helpers and star row on their own. A page test builds a ProfileAppFixture, which installs
 * the replies and starts the app, then opens a location and reads header, tabs and cards through
 * profileBody(). The fake service looks at the fixture's `profile` and `follow` members when a
 * request arrives, so a test must change them before the step that sends the request. Tests that
 * expect no profile body call open() directly, because openProfile() waits for one.
 */
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/users/presentation/pages/public_user_profile_page.h"
#include "features/users/presentation/widgets/public_profile_header.h"
#include "features/users/presentation/widgets/public_profile_tabs.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kUserProfileApi = QStringLiteral("/api/user-profile.php");
const QString kFollowToggleApi = QStringLiteral("/api/toggle-follow.php");

// The counts are not the list lengths: books_count is 12 with two books listed, and posts_count is
// 3 with one post. The header and tab expectations of 12 and 3 therefore prove that the numbers
// come from the counts. The second book has no price and the deal review has reviewer_id 0, and
// later checks rely on both.
QJsonObject sampleProfile()
{
    return {
        {"success", true},
        {"user", QJsonObject{{"user_id", 5},
                             {"full_name", "abebe Books"},
                             {"location_city", "Addis Ababa"},
                             {"joined_at", "2023-05-14T09:30:00"},
                             {"bio", "Rare and used books since 1998."},
                             {"followers_count", 40},
                             {"books_count", 12},
                             {"posts_count", 3},
                             {"reviews_count", 2},
                             {"avg_rating", 4.26},
                             {"is_verified_author", true},
                             {"is_verified_bookstore", true}}},
        {"books", QJsonArray{QJsonObject{{"book_id", 31}, {"title", "Oromay"}, {"price", 1500}, {"is_negotiable", 1}},
                             QJsonObject{{"book_id", 32}, {"title", "Dertogada"}}}},
        {"posts", QJsonArray{QJsonObject{{"post_id", 4}, {"title", "New arrivals"}, {"content", "In stock"}}}},
        {"deal_reviews", QJsonArray{QJsonObject{{"review_id", 1}, {"rating", 5}, {"reviewer_id", 0}}}},
        {"book_reviews", QJsonArray{QJsonObject{{"review_id", 2}, {"book_title", "Fikir"}, {"rating", 4}}}}};
}

// The members below already hold their default replies when the constructor body runs, and both
// handlers are in place before start(), so the running app finds them from its first request. The
// handlers capture `this`, so the fixture has to stay at one address.
struct ProfileAppFixture : WholeAppFixture {
    explicit ProfileAppFixture(bool signedIn = true)
    {
        serveAccount(signedIn);
        // The lambda returns a copy of the member made at request time. Assigning `profile` later
        // changes the next answer, not one already given.
        service.on(kUserProfileApi, [this](const HttpRequest &) { return profile; });
        service.on(kFollowToggleApi, [this](const HttpRequest &) { return follow; });
        start(signedIn);
    }

    // Opens a location and waits until the loaded profile is on screen. A page without a bloc, as
    // for id 0, is returned at once because no body would ever come.
    PublicUserProfilePage *openProfile(const QString &location = QStringLiteral("/users/5"))
    {
        auto *page = open<PublicUserProfilePage>(location);
        // On a timeout QTRY_VERIFY leaves its function with a plain return, which does not compile
        // in a function that returns a pointer. The void lambda takes that return, so a timeout
        // marks the test as failed and the page is still handed back.
        if (page && page->bloc())
            [&] { QTRY_VERIFY(page->profileBody() != nullptr); }();
        return page;
    }

    HttpReply profile = HttpReply::json(sampleProfile());
    HttpReply follow = HttpReply::json({{"success", true}, {"followers_count", 41}, {"is_following", true}});
};

// Puts count and label together in display order, for example "12 Books", so that one comparison
// covers the order, the labels and the numbers.
QStringList chipTexts(PublicProfileHeader *header)
{
    QStringList texts;
    for (ProfileStatChip *chip : header->chips())
        texts << QString::number(chip->count()) + " " + chip->label();
    return texts;
}

} // namespace

class TestPublicProfilePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The helpers already run here, while the rows are built, and the test function only compares
    // two strings. Rows that expect a text dereference the optional directly; rows that expect
    // none go through value_or("none").
    void textHelpers_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("160 characters stay whole") << publicProfilePostPreview(QString(160, 'a')) << QString(160, 'a');
        // The limit counts the kept characters without the ellipsis: 161 letters become 160 plus
        // one, so the result is again 161 characters long.
        QTest::newRow("161 are cut with an ellipsis")
            << publicProfilePostPreview(QString(161, 'a')) << QString(160, 'a') + QChar(0x2026);
        // The run "\n\n\t" becomes one space while the outer spaces stay. QString::simplified()
        // would not pass here, since it also trims the ends.
        QTest::newRow("blank runs collapse, not trimmed") << publicProfilePostPreview(" a\n\n\tb ") << " a b ";
        QTest::newRow("price, negotiable") << *publicProfilePriceText(1500, true) << "1,500 ETB · Negotiable";
        QTest::newRow("price") << *publicProfilePriceText(1234567, false) << "1,234,567 ETB";
        // Being negotiable is not enough to show anything: without a price the whole text is
        // absent.
        QTest::newRow("no price") << publicProfilePriceText(std::nullopt, true).value_or("none") << "none";
        // The average is rounded to one decimal, so 4.26 reads 4.3.
        QTest::newRow("average") << publicProfileDealReviewsHeading(4.26) << "Marketplace reviews · 4.3 avg";
        QTest::newRow("no average") << publicProfileDealReviewsHeading(std::nullopt) << "Marketplace reviews";
        // The date and time are separated by a space here and by a "T" in sampleProfile(); both
        // forms must give the same label.
        QTest::newRow("joined") << *PublicProfileHeader::joinedLabel(QStringLiteral("2023-05-14 09:30:00"))
                                << "Joined May 2023";
        QTest::newRow("joined, date only")
            << *PublicProfileHeader::joinedLabel(QStringLiteral("2023-05-14")) << "Joined May 2023";
        QTest::newRow("not a date") << PublicProfileHeader::joinedLabel(QStringLiteral("last spring")).value_or("none")
                                    << "none";
    }
    void textHelpers()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    // The rating is clamped to the range 0 to 5: 7 fills five stars and -1 fills none.
    void starsFillUpToFive_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<int>("filled");
        QTest::newRow("7") << 7 << 5;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("-1") << -1 << 0;
    }
    void starsFillUpToFive()
    {
        QFETCH(int, rating);
        QFETCH(int, filled);
        QCOMPARE(ProfileStars(rating).filledCount(), filled);
    }

    void theHeaderShowsTheProfile()
    {
        ProfileAppFixture f;
        PublicUserProfilePage *page = f.openProfile();
        QVERIFY(page);
        PublicProfileHeader *header = page->profileBody()->header();
        // The sample user is both a verified author and a verified bookstore, so this fixes which
        // mark wins when both flags are set.
        QCOMPARE(header->markKind(), QStringLiteral("bookstore"));
        QCOMPARE(header->joinedText(), QStringLiteral("Joined May 2023"));
        QCOMPARE(header->followButton()->text(), QStringLiteral("Follow"));
        QCOMPARE(chipTexts(header), QStringList({"12 Books", "3 Posts", "2 Reviews", "40 Followers"}));
        QTabBar *tabs = page->profileBody()->tabBar();
        // Tabs and chips are ordered differently. The tabs run Posts, Books, Reviews and the chips
        // run Books, Posts, Reviews, Followers, so chip 0 has to open tab 1.
        QCOMPARE(tabs->tabText(0), QStringLiteral("Posts (3)"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Books (12)"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Reviews (2)"));
        // The id in the request is the one taken from the location "/users/5".
        QCOMPARE(f.service.last(kUserProfileApi).queryValue("id"), QStringLiteral("5"));
        saveSnapshot(f.app.get(), "public_profile");

        // "Books" opens the second tab; "Followers" opens nothing.
        QTest::mouseClick(header->chips()[0], Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 1);
        const QList<CatalogBookCard *> cards = page->profileBody()->tabContent(1)->findChildren<CatalogBookCard *>();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0]->shownPrice(), QStringLiteral("1,500 ETB · Negotiable"));
        // A book without a price gives an empty string, not a zero price.
        QCOMPARE(cards[1]->shownPrice(), QString());
        saveSnapshot(f.app.get(), "public_profile_books");
        // The click on the untappable chip follows while the Books tab is open, so an unchanged
        // index of 1 shows that it did nothing.
        QVERIFY(!header->chips()[3]->isTappable());
        QTest::mouseClick(header->chips()[3], Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::mouseClick(header->chips()[2], Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 2);
        page->profileBody()->verticalScrollBar()->setValue(page->profileBody()->verticalScrollBar()->maximum());
        saveSnapshot(f.app.get(), "public_profile_reviews");
        // A review by nobody known opens no profile.
        QVERIFY(!page->profileBody()->tabContent(2)->findChild<QPushButton *>("dealReviewer")->isEnabled());
    }

    void followShowsTheReturnedCountsAndKeepsTheTab()
    {
        ProfileAppFixture f;
        PublicUserProfilePage *page = f.openProfile();
        QVERIFY(page);
        PublicProfileHeader *header = page->profileBody()->header();
        // Leaves the first tab before following, so that a rebuilt body falling back to it would
        // be noticed at the end.
        page->profileBody()->tabBar()->setCurrentIndex(2);
        // The delay keeps the button disabled long enough for the polling check below to see it.
        f.follow.delayMs = 200;
        QTest::mouseClick(header->followButton(), Qt::LeftButton);
        // Both waits are needed in this order. Waiting only for an enabled button could succeed
        // before the reply has been handled.
        QTRY_VERIFY(!header->followButton()->isEnabled());
        QTRY_VERIFY(header->followButton()->isEnabled());
        QCOMPARE(header->followButton()->text(), QStringLiteral("Following"));
        QCOMPARE(header->chips()[3]->count(), 41);
        // The same header object must survive the update, so it is changed in place; the `header`
        // pointer used further down depends on that.
        QCOMPARE(page->profileBody()->header(), header);
        QCOMPARE(page->profileBody()->tabBar()->currentIndex(), 2);

        // A refused toggle shows nothing and gives the button back.
        f.follow = HttpReply::json({{"success", false}, {"message", "Slow down"}});
        QTest::mouseClick(header->followButton(), Qt::LeftButton);
        // The new reply also replaced the 200 ms delay, so the disabled phase may be too short to
        // catch. Counting two answered toggles shows instead that the refusal was really sent.
        QTRY_COMPARE(f.service.answeredCount(kFollowToggleApi), 2);
        QTRY_VERIFY(header->followButton()->isEnabled());
        QCOMPARE(header->followButton()->text(), QStringLiteral("Following"));
    }

    void aPostPictureIsSquare()
    {
        ProfileAppFixture f;
        QJsonObject reply = sampleProfile();
        reply.insert("posts", QJsonArray{QJsonObject{
                                  {"post_id", 4}, {"title", "New arrivals"}, {"image_url", "/uploads/posts/4.jpg"}}});
        // The reply must be set before openProfile(), because navigating is what sends the
        // request.
        f.profile = HttpReply::json(reply);
        PublicUserProfilePage *page = f.openProfile();
        QVERIFY(page);
        QTabBar *tabs = page->profileBody()->tabBar();
        // Finds the tab by the start of its label, so the test does not depend on the tab order or
        // on the count in brackets.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i).startsWith("Posts"))
                tabs->setCurrentIndex(i);
        }
        QWidget *picture = nullptr;
        // The search is repeated on each poll because the picture may not exist yet, and the
        // pointer is kept for the size checks once it is visible.
        QTRY_VERIFY((picture = page->findChild<QWidget *>("profilePostImage")) && picture->isVisible());
        QTRY_COMPARE(picture->height(), picture->width());
        // Two equal sizes could also be zero or tiny, so the width check makes sure that a real
        // picture area was laid out.
        QVERIFY(picture->width() > 100);
    }

    void ownProfileHasNoFollowButton()
    {
        ProfileAppFixture f;
        QJsonObject reply = sampleProfile();
        QJsonObject user = reply.value("user").toObject();
        // The flag arrives as the string "1" here and must still count as true.
        user.insert("is_own_profile", "1");
        reply.insert("user", user);
        f.profile = HttpReply::json(reply);
        PublicUserProfilePage *page = f.openProfile("/users/7");
        QVERIFY(page);
        // A null followButton() means that the button was not created at all, while the four chips
        // stay.
        QVERIFY(!page->profileBody()->header()->followButton());
        QCOMPARE(page->profileBody()->header()->chips().size(), 4);
    }

    void aGuestIsSentToSignInToFollow()
    {
        ProfileAppFixture f(false);
        PublicUserProfilePage *page = f.openProfile();
        QVERIFY(page);
        QTest::mouseClick(page->profileBody()->header()->followButton(), Qt::LeftButton);
        // The page to return to travels in `next` with its slashes percent-encoded, so "/users/5"
        // becomes "%2Fusers%2F5".
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fusers%2F5"));
        QCOMPARE(f.service.requestCount(kFollowToggleApi), 0);
    }

    void idZeroShowsNotFoundWithoutARequest()
    {
        ProfileAppFixture f;
        PublicUserProfilePage *page = f.open<PublicUserProfilePage>("/users/0");
        QVERIFY(page);
        // Without a valid id the page builds no bloc, so nothing exists that could load a profile.
        QVERIFY(!page->bloc());
        QVERIFY(page->findChild<QWidget *>("publicProfileNotFound"));
        QTest::qWait(50); // nothing to wait for: no request may leave
        QCOMPARE(f.service.requestCount(kUserProfileApi), 0);
    }

    // Opened directly, the page still has its back arrow: to the community,
    // or to one's own profile when there is no profile; pushed, it pops.
    void theBackArrowLeadsOutWhenOpenedDirectly_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("backTo");
        QTest::newRow("a profile") << "/users/102"
                                   << "/community";
        QTest::newRow("no profile") << "/users/0"
                                    << "/profile";
        // A word that is not a number is handled like id 0 and leads back to "/profile".
        QTest::newRow("a word") << "/users/abc"
                                << "/profile";
    }
    void theBackArrowLeadsOutWhenOpenedDirectly()
    {
        QFETCH(QString, location);
        QFETCH(QString, backTo);
        ProfileAppFixture f;
        PublicUserProfilePage *page = f.open<PublicUserProfilePage>(location);
        QVERIFY(page);
        QToolButton *back = page->appBar()->backButton();
        QTRY_VERIFY(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), backTo);

        // go() sets "/books" as the starting place and push() puts the profile on top of it, so
        // this time the arrow has a page to return to.
        f.router().go(QStringLiteral("/books"));
        f.router().push(location);
        QTRY_VERIFY(f.page<PublicUserProfilePage>() && f.page<PublicUserProfilePage>()->isVisible());
        // The page is looked up again because `page` and `back` belong to the one opened before
        // the navigation.
        QTest::mouseClick(f.page<PublicUserProfilePage>()->appBar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books"));
    }

    void aFailedLoadOffersRetry()
    {
        ProfileAppFixture f;
        f.profile = HttpReply::json({{"success", false}});
        // openProfile() would not do here: the page has a bloc but gets no body after a failed
        // load, so the wait would time out.
        auto *page = f.open<PublicUserProfilePage>("/users/5");
        QTRY_COMPARE(page->status()->status(), BodyStatus::failure);
        f.profile = HttpReply::json(sampleProfile());
        // F5 loads again. The good reply was put in place first, so the second request is the one
        // that succeeds.
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_COMPARE(page->status()->status(), BodyStatus::content);
    }
};

KIRU_TEST_MAIN(TestPublicProfilePage)
#include "tst_public_profile_page.moc"
