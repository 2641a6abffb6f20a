/*
 * Runs a buyer and seller's session from sign-in to sign-out against a sample service, with the
 * app's own blocs taken from a test container pointed at that service's URL. Events go into a
 * bloc, and the resulting state is polled with the QTRY macros, which keep the event loop turning
 * while they wait. Calls that return a task go through runTask instead, and their result is
 * checked straight afterwards. Most steps build on the previous one, so a failed check ends that
 * test.
 */
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QtTest>

#include "core/network/api_client.h"
#include "features/auth/data/services/desktop_sign_in_service.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/profile/presentation/states/notifications_bloc.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "features/selling/presentation/states/book_sell_bloc.h"
#include "features/selling/presentation/states/interested_buyers_bloc.h"
#include "features/selling/presentation/states/my_interests_bloc.h"
#include "features/selling/presentation/states/my_listings_bloc.h"
#include "features/selling/presentation/states/seller_dashboard_bloc.h"
#include "support/fake_pickers.h"
#include "support/sample_service_fixture.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// Qt Test runs each private slot as a separate test. Every slot builds its own SampleService and
// TestContainer, so none relies on the sign-in or listings of another.
class TestSampleSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sellsAListingWithPhotosAndMarksItSold()
    {
        // Declared before the container, which takes its URL, and therefore destroyed after it,
        // since locals are destroyed in reverse order.
        SampleService sample;
        TestContainer container(sample.url());
        auto auth = container.get<AuthBloc>();
        auth->add(AuthLoginSubmitted{sample::SampleStore::kSampleEmail, sample::SampleStore::kSamplePassword});
        QTRY_COMPARE(auth->state().status, AuthStatus::Authenticated);

        auto dashboard = container.get<SellerDashboardBloc>();
        dashboard->add(SellerDashboardLoadRequested{});
        QTRY_COMPARE(dashboard->state().status, SellerDashboardStatus::Success);
        // Read before the sale below adds a listing. The extra parentheses are needed because
        // braces don't shield commas from the preprocessor, which would split the expected value
        // into several macro arguments.
        QCOMPARE(dashboard->state().counts, (SellerDashboardCounts{9, 9, 2, 5}));

        Fixtures files;
        SellBookParams params;
        params.title = QStringLiteral("Oromay");
        params.authorName = QStringLiteral("Baalu Girma");
        params.category = QStringLiteral("Fiction");
        params.condition = QStringLiteral("good");
        params.price = 150.5;
        params.locationCity = QStringLiteral("Addis Ababa");
        params.images = {files.image(QStringLiteral("front.jpg")), files.image(QStringLiteral("back.jpg"))};
        auto sell = container.get<BookSellBloc>();
        sell->add(BookSellSubmitRequested{params});
        QTRY_COMPARE(sell->state().status, BookSellStatus::Success);
        // The id is dereferenced only once Success has been seen. It ties the later steps to this
        // listing.
        const int id = *sell->state().savedBookId;
        // Loads the listing back through the same bloc, so the photos and price are checked as
        // saved and not just as submitted. 150.5 has an exact binary form, so rounding can't
        // disturb the comparison.
        sell->add(BookSellLoadForEditRequested{id});
        QTRY_VERIFY(sell->state().editBook.has_value());
        QCOMPARE(sell->state().editBook->images.size(), 2);
        QCOMPARE(sell->state().editBook->price, 150.5);

        auto listings = container.get<MyListingsBloc>();
        listings->add(MyListingsLoadRequested{});
        QTRY_COMPARE(listings->state().status, MyListingsStatus::Success);
        QCOMPARE(listings->state().items.size(), 10);
        // The new listing must come first, because the mark-sold check below looks only at the
        // first item.
        QCOMPARE(listings->state().items.first().bookId, id);
        // Marking sold reloads the list, which then holds the new status.
        listings->add(MyListingsMarkSoldRequested{id});
        // Waits on the item, as the list status was already Success before the event and could
        // match too early. The expression is evaluated on every poll, so the list must not become
        // empty during the reload.
        QTRY_COMPARE(listings->state().items.first().status, std::optional<QString>(QStringLiteral("sold")));
        QCOMPARE(listings->state().status, MyListingsStatus::Success);

        // Another seller's listing is refused.
        params.bookId = 2;
        // The other fields keep their values from the first sale, so bookId and the missing photos
        // are what set this submission apart.
        params.images.clear();
        sell->add(BookSellSubmitRequested{params});
        QTRY_COMPARE(sell->state().status, BookSellStatus::Failure);
        QCOMPARE(sell->state().errorMessage,
                 std::optional<QString>(QStringLiteral("You can only edit your own listings")));

        auto buyers = container.get<InterestedBuyersBloc>();
        buyers->add(InterestedBuyersLoadRequested{});
        QTRY_COMPARE(buyers->state().status, InterestedBuyersStatus::Success);
        QCOMPARE(buyers->state().items.size(), 5);
        auto interests = container.get<MyInterestsBloc>();
        interests->add(MyInterestsLoadRequested{});
        QTRY_COMPARE(interests->state().status, MyInterestsStatus::Success);
        QCOMPARE(interests->state().items.size(), 2);
        interests->add(MyInterestsRemoveRequested{interests->state().items.first().bookId});
        // Two interests were loaded and the first is removed, so the wait ends when one is left.
        QTRY_COMPARE(interests->state().items.size(), 1);
    }

    void signsInWithThePasswordAndReadsNotifications()
    {
        SampleService sample;
        TestContainer container(sample.url());
        auto auth = container.get<AuthBloc>();
        auth->add(AuthLoginSubmitted{sample::SampleStore::kSampleEmail, sample::SampleStore::kSamplePassword});
        QTRY_COMPARE(auth->state().status, AuthStatus::Authenticated);
        QCOMPARE(auth->state().user->email, QString::fromLatin1(sample::SampleStore::kSampleEmail));

        auto notifications = container.get<NotificationsBloc>();
        notifications->add(NotificationsLoadRequested{});
        QTRY_COMPARE(notifications->state().status, NotificationsStatus::Success);
        QCOMPARE(notifications->state().unreadCount(), 2);
        notifications->add(NotificationsMarkAllReadRequested{});
        QTRY_VERIFY(!notifications->state().markingAll);

        auto badge = container.get<UnreadBadgeCubit>();
        // refresh() is a task, so the counts can be compared without polling.
        runTask(badge->refresh());
        QCOMPARE(badge->state().counts, (UnreadCountsEntity{0, 2}));

        auth->add(AuthLogoutRequested{});
        QTRY_COMPARE(auth->state().status, AuthStatus::Unauthenticated);
        // Reaching Unauthenticated is not enough: logout must also leave no stored token behind.
        QVERIFY(!container.storedToken());
    }

    // Every book the header search suggests is a listing the detail
    // endpoint knows, so a suggestion never leads to "Book not found".
    void searchSuggestionsOpenListingsThatExist()
    {
        SampleService sample;
        TestContainer container(sample.url());
        const auto client = container.get<ApiClient>();
        int books = 0;
        for (const char *query : {"Oro", "the", "a", "Fikir", "Gaze"}) {
            const KeyValues search{{QStringLiteral("q"), QString::fromLatin1(query)}};
            const auto suggested = runTask(client->get(QStringLiteral("/api/search-suggestions.php"), search));
            // A failed check returns from the test, which keeps the dereference below from running
            // on an empty value.
            QVERIFY(suggested.value);
            // A missing or non-array value becomes an empty array, so the loop is skipped and only
            // the final count can reveal it.
            const QJsonArray suggestions = ApiClient::asMap(*suggested.value).value("suggestions").toArray();
            for (const QJsonValue &suggestion : suggestions) {
                if (suggestion["type"].toString() != QLatin1String("book"))
                    continue;
                ++books;
                // The id comes from the suggestion's own link, so a query of id=7 asks for book 7.
                // A link without an id gives an empty string.
                const QString id = QUrlQuery(QUrl(suggestion["url"].toString())).queryItemValue("id");
                const KeyValues asked{{QStringLiteral("id"), id}};
                const auto details = runTask(client->get(QStringLiteral("/api/get_book_details.php"), asked));
                QVERIFY(details.value);
                // Prints the suggestion's text on failure, to show which book could not be opened.
                QVERIFY2(details.value->statusCode == 200, qPrintable(suggestion["text"].toString()));
                QCOMPARE(ApiClient::asMap(*details.value).value("success"), QJsonValue(true));
            }
        }
        // Without this, the test would pass when no books were suggested at all. A book suggested
        // for two queries counts twice.
        QVERIFY(books >= 3);
    }

    void signsInThroughTheBrowser()
    {
        SampleService sample;
        TestContainer container(sample.url());
        QNetworkAccessManager browser;
        // Must be set before authenticate() runs, so that the opened URL is followed by browse()
        // in place of a real browser. The handler holds the network manager by reference and must
        // not be called after this scope ends.
        container.launcher->onOpen = [&browser](const QUrl &url) { browse(browser, url); };
        auto signIn = std::make_shared<DesktopSignInService>(sample.url(), container.launcher);

        const auto token = runTask(signIn->authenticate("google"));
        QVERIFY(token.finished);
        // There are two layers to check: whether the task gave a value, and whether that value
        // holds a token. Both must hold before the double dereference below.
        QVERIFY(token.value && token.value->has_value());

        auto auth = container.get<AuthBloc>();
        auth->add(AuthAccessTokenReceived{**token.value});
        QTRY_COMPARE(auth->state().status, AuthStatus::Authenticated);
        // The bloc must store the very token it was handed.
        QCOMPARE(container.storedToken(), *token.value);
    }
};

// Supplies the program's main function. The moc include that follows is needed because the
// Q_OBJECT class is defined in a source file, not a header.
KIRU_TEST_GUILESS_MAIN(TestSampleSession)
#include "tst_sample_session.moc"
