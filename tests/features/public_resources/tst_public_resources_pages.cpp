#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <qcoro/qcorosignal.h>

#include "core/media/media_playback_coordinator.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/public_resources/presentation/cards/public_resource_card.h"
#include "features/public_resources/presentation/pages/public_resource_detail_page.h"
#include "features/public_resources/presentation/pages/public_resource_directory_page.h"
#include "features/public_resources/presentation/pages/public_resource_profile_page.h"
#include "features/public_resources/presentation/pages/public_resources_page.h"
#include "features/public_resources/presentation/states/public_resources_cubit.h"
#include "features/public_resources/presentation/widgets/resource_expandable_text.h"
#include "features/public_resources/presentation/widgets/youtube_resource_player.h"
#include "support/manual_view_clock.h"
#include "support/page_driving.h"
#include "support/snack_bar_drain.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kResourcesPath = QStringLiteral("/api/public-resources.php");

// The id is padded to six digits after "video", so 1 gives "video000001", the eleven characters a
// valid video id needs. Odd ids have a thumbnail and even ones do not, so a list shows both kinds
// of card.
QJsonObject listedResourceJson(int id)
{
    return {{"resource_id", id},
            {"title", QStringLiteral("Talk %1").arg(id)},
            {"youtube_video_id", QStringLiteral("video%1").arg(id, 6, 10, QLatin1Char('0'))},
            {"thumbnail_url", id % 2 ? QStringLiteral("/thumbs/%1.jpg").arg(id) : QString()},
            {"organization_name", "Addis Readers Club"},
            {"city", "Addis Ababa"}};
}

// Numbering goes on from page to page: page 2 holds 13 to 24, and page 3 with a count of 6 holds
// 25 to 30. The step stays 12 even for a shorter page, so ids do not repeat.
QJsonArray pageOf(int page, int count = 12)
{
    QJsonArray items;
    for (int i = 1; i <= count; ++i)
        items.append(listedResourceJson((page - 1) * 12 + i));
    return items;
}

// The fake web service's catalogue: three pages of the list, resource 5 in
// full, organisation 1 and venue 2 with their lists, and the directories.
struct ResourcesFixture : WholeAppFixture {
    explicit ResourcesFixture(bool signedIn = false)
    {
        serveAccount(signedIn);
        // Both the account and the catalogue are in place before the app starts, so a request sent
        // during the start finds its answer. The handler captures the fixture itself and therefore
        // sees later changes to its fields.
        service.on(kResourcesPath, [this](const HttpRequest &request) { return answer(request); });
        start(signedIn);
    }

    HttpReply answer(const HttpRequest &request)
    {
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action == QLatin1String("list")) {
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            // Pages count from 1, so the default of 0 fails none of them.
            if (failPage == page)
                return HttpReply::json({{"success", false}}, 500);
            return HttpReply::json({{"success", true},
                                    {"enabled", true},
                                    {"items", pageOf(page, page < 3 ? 12 : 6)},
                                    {"page", page},
                                    {"has_more", page < 3}});
        }
        if (action == QLatin1String("detail")) {
            // An emptied detail stands for a resource that is gone. Otherwise the same resource is
            // returned whatever id is asked for.
            if (detail.isEmpty())
                return HttpReply::json({{"success", false}}, 404);
            return HttpReply::json({{"success", true}, {"enabled", true}, {"resource", detail}});
        }
        // The body stays the same whatever the status, so a test can turn a good profile into a
        // refused one by changing the status alone.
        if (action == QLatin1String("organization") || action == QLatin1String("venue")) {
            return HttpReply::json({{"success", true}, {"enabled", true}, {"profile", profile}}, profileStatus);
        }
        // Any other action gets the venue directory. The first venue has a city and no type, the
        // second a type and no city.
        return HttpReply::json(
            {{"success", true},
             {"enabled", true},
             {"venues", QJsonArray{QJsonObject{{"venue_id", 1}, {"name", "National Theatre"}, {"city", "Addis Ababa"}},
                                   QJsonObject{{"venue_id", 2}, {"name", "Kiru Hall"}, {"type", "book_shop"}}}}});
    }

    // Counts since the fixture was built, including requests from pages that lie lower on the
    // stack.
    int requestsFor(const QString &action) const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kResourcesPath))
            count += request.queryValue(QStringLiteral("action")) == action;
        return count;
    }
    int listRequests() const { return requestsFor(QStringLiteral("list")); }

    PublicResourcesPage *openList()
    {
        auto *page = open<PublicResourcesPage>(QStringLiteral("/resources"));
        // The waiting macro returns without a value when it fails, which a function returning a
        // pointer cannot do, so it sits in a lambda. After a failed wait the page is still
        // returned, with the failure recorded.
        if (page)
            [&] { QTRY_COMPARE_WITH_TIMEOUT(page->cards().size(), 12, 10000); }();
        return page;
    }

    PublicResourceDetailPage *openDetail(int id = 5)
    {
        auto *page = open<PublicResourceDetailPage>(QStringLiteral("/resources/%1").arg(id));
        // The player exists only once the resource has arrived, so waiting for it means that the
        // detail is shown.
        if (page)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(page->player() != nullptr, 10000); }();
        return page;
    }

    // The gaps matter to the detail test: the organisation has a name but no id, and the venue has
    // an id but no city.
    QJsonObject detail{{"resource_id", 5},
                       {"title", "Reading Oromay"},
                       {"youtube_video_id", "dQw4w9WgXcQ"},
                       {"organization_name", "Club without a page"},
                       {"venue_id", 2},
                       {"venue_name", "Kiru Hall"},
                       {"language", "Amharic"},
                       {"authors", QJsonArray{QJsonObject{{"author_id", 3}, {"name", "Bealu Girma"}}}},
                       {"books", QJsonArray{QJsonObject{{"subject_id", 9}, {"title", "Oromay"}}}}};
    // Empty until a test fills it; a test that needs a good profile sets it before opening the
    // page.
    QJsonObject profile;
    int profileStatus = 200;
    int failPage = 0;
};

// Pause callbacks of a stand-in audio player.
QCoro::Task<> countPause(int *count)
{
    // The counter belongs to the test, which has to keep it alive for as long as the callback is
    // registered.
    ++*count;
    // Nothing is awaited, but without this statement the function would not be a coroutine and
    // would have no task to return.
    co_return;
}

// Holds a stand-in player's pause until the test releases it. (Awaiting
// QTimer::timeout itself binds its private-signal tag to a null reference.)
class PauseRelease : public QObject {
    Q_OBJECT
public:
    // Wakes only a pause that is already waiting; a signal sent earlier is not remembered.
    void release() { Q_EMIT released(); }
Q_SIGNALS:
    void released();
};

// The pointer is taken by value, so the suspended coroutine holds its own share and the object
// lives until the pause has ended.
QCoro::Task<> pauseWhenReleased(std::shared_ptr<PauseRelease> release)
{
    co_await qCoro(release.get(), &PauseRelease::released);
}

QString textOf(QWidget *page, const QString &objectName)
{
    auto *label = page->findChild<QLabel *>(objectName);
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

class TstPublicResourcesPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listPagesByTwelveAndKeepsItemsWhenAPageFails()
    {
        ResourcesFixture f;
        // The first page still loads; only the request made by "Load more" fails.
        f.failPage = 2;
        PublicResourcesPage *page = f.openList();
        QVERIFY(page);
        saveSnapshot(f.app.get(), QStringLiteral("resources_list"));
        QCOMPARE(f.service.last(kResourcesPath).queryValue(QStringLiteral("limit")), QStringLiteral("12"));
        auto *more = f.find<QPushButton>(QStringLiteral("publicResourcesLoadMore"));
        QCOMPARE(more->text(), QStringLiteral("Load more"));
        pressShown(more);
        // The same button serves both purposes, and its text is the sign that the failure has
        // reached the page. The twelve cards must still be there then.
        QTRY_COMPARE(more->text(), QStringLiteral("Retry"));
        QCOMPARE(page->cards().size(), 12);
        QCOMPARE(textOf(page, QStringLiteral("publicResourcesError")),
                 QString::fromLatin1(PublicResourcesCubit::kLoadFailedMessage));
        // The handler reads this at the next request, so the retry of page 2 succeeds and its 12
        // items join the first 12.
        f.failPage = 0;
        QTest::mouseClick(more, Qt::LeftButton);
        QTRY_COMPARE(page->cards().size(), 24);
        // The error label stays in the page and is only hidden, so it is found and asked for its
        // visibility.
        QVERIFY(!f.find<QLabel>(QStringLiteral("publicResourcesError"))->isVisible());
        // The card opens its resource.
        QTest::mouseClick(page->cards().first(), Qt::LeftButton);
        QTRY_VERIFY(f.page<PublicResourceDetailPage>() != nullptr);
        QCOMPARE(f.page<PublicResourceDetailPage>()->resourceId(), 1);
    }

    void aFailedFirstPageShowsTheErrorViewAndRetries()
    {
        ResourcesFixture f;
        f.failPage = 1;
        auto *page = f.open<PublicResourcesPage>(QStringLiteral("/resources"));
        auto *status = page->findChild<StatusBody *>();
        // With no items to keep, a failed first page takes over the whole body, unlike a failed
        // later page.
        QTRY_COMPARE(status->status(), BodyStatus::failure);
        f.failPage = 0;
        // The retry button is looked up inside the failure view, so no other button of the page
        // can be pressed by mistake.
        pressShown(status->view()->findChild<QPushButton *>());
        QTRY_COMPARE(page->cards().size(), 12);
    }

    void aSearchWithBlanksAroundTheSameWordStartsNoSecondList()
    {
        ResourcesFixture f;
        PublicResourcesPage *page = f.openList();
        auto *search = f.find<QLineEdit>(QStringLiteral("publicResourcesSearch"));
        search->setText(QStringLiteral("word"));
        QTest::keyClick(search, Qt::Key_Return);
        // Opening the page made the first request and the search makes the second.
        QTRY_COMPARE(f.listRequests(), 2);
        QCOMPARE(f.service.last(kResourcesPath).queryValue(QStringLiteral("search")), QStringLiteral("word"));
        // A new list shows its skeleton first: the field is built anew, and
        // on a busy machine the old cards can still be counted before then.
        QTRY_VERIFY(page->cards().size() == 12 && f.find<QLineEdit>(QStringLiteral("publicResourcesSearch")));
        // The earlier pointer belonged to the field that was replaced, so it must not be used
        // again.
        search = f.find<QLineEdit>(QStringLiteral("publicResourcesSearch"));
        QCOMPARE(search->text(), QStringLiteral("word"));
        search->setText(QStringLiteral(" word "));
        QTest::mouseClick(f.find<QWidget>(QStringLiteral("publicResourcesSearchButton")), Qt::LeftButton);
        QTest::qWait(100); // nothing to wait for: the same list stays
        QCOMPARE(f.listRequests(), 2);
        auto *clear = f.find<QPushButton>(QStringLiteral("publicResourcesClearSearch"));
        pressShown(clear);
        QTRY_COMPARE(f.listRequests(), 3);
        // Clearing leaves the parameter out of the request altogether; it is not sent with an
        // empty value.
        QVERIFY(!f.service.last(kResourcesPath).hasQuery(QStringLiteral("search")));
        QCOMPARE(page->effectiveFilter().search, QString());
    }

    void aSwitchedOffCatalogueShowsTheEmptyText()
    {
        WholeAppFixture f;
        f.serveAccount(false);
        // The plain fixture is used because the catalogue one answers as switched on. has_more is
        // true on purpose, so the hidden button below follows the switch and not this field.
        f.service.reply(kResourcesPath, {{"success", true}, {"enabled", false}, {"has_more", true}});
        f.start(false);
        f.open<PublicResourcesPage>(QStringLiteral("/resources"));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("publicResourcesEmpty")) &&
                    f.find<QLabel>(QStringLiteral("publicResourcesEmpty"))->isVisible());
        QVERIFY(!f.find<QPushButton>(QStringLiteral("publicResourcesLoadMore"))->isVisible());
    }

    // Two lines lie under the limit of three that the widget is given, and five lie above it.
    void descriptionsFoldPastThreeLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("folds");
        QTest::newRow("two lines") << 2 << false;
        QTest::newRow("five lines") << 5 << true;
    }
    void descriptionsFoldPastThreeLines()
    {
        QFETCH(int, lines);
        QFETCH(bool, folds);
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text.append(QStringLiteral("Line %1").arg(i));
        // The widget gets a real window and a fixed width. The short lines fit into 400 pixels, so
        // a line of text is a line on screen, and whether it overflows depends on their number
        // alone.
        QWidget window;
        auto *view = new ResourceExpandableText(text.join(QLatin1Char('\n')), std::nullopt, 3, &window);
        view->setGeometry(0, 0, 400, 300);
        window.resize(400, 300);
        window.show();
        // Until the window is exposed, the toggle's visibility says nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *toggle = view->findChild<QPushButton *>(QStringLiteral("resourceReadMore"));
        QTRY_COMPARE(view->overflows(), folds);
        QCOMPARE(toggle->isVisible(), folds);
        // A text that fits is shown unchanged, and there is no toggle to press.
        if (!folds) {
            QCOMPARE(view->shownText(), text.join(QLatin1Char('\n')));
            return;
        }
        // Three lines hold two line breaks, so this is the limit of three. The ellipsis that ends
        // the text marks the cut.
        QCOMPARE(view->shownText().count(QLatin1Char('\n')), 2);
        QVERIFY(view->shownText().endsWith(QChar(0x2026)));
        QCOMPARE(toggle->text(), QStringLiteral("Read more"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->text(), QStringLiteral("Read less"));
        // Opened, the text is whole again, without the ellipsis.
        QCOMPARE(view->shownText(), text.join(QLatin1Char('\n')));
    }

    void detailShowsItsRowsAndChips()
    {
        ResourcesFixture f;
        PublicResourceDetailPage *page = f.openDetail();
        QVERIFY(page);
        saveSnapshot(f.app.get(), QStringLiteral("resource_detail"));
        QCOMPARE(textOf(page, QStringLiteral("publicResourceTitle")), QStringLiteral("Reading Oromay"));
        // An organisation without an id is plain text; a venue without a
        // city reads "Venue"; the language stands alone.
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("resourceOrganizationRow")));
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("resourceOrganizationRowChevron")));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("resourceVenueRowChevron")));
        QCOMPARE(textOf(page, QStringLiteral("resourceVenueRowSubtitle")), QStringLiteral("Venue"));
        QCOMPARE(textOf(page, QStringLiteral("publicResourceKind")), QStringLiteral("Amharic"));
        auto *author = page->findChild<QPushButton *>(QStringLiteral("resourceAuthorChip"));
        QCOMPARE(author->text(), QStringLiteral("Bealu Girma"));
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("resourceBookChip")));
        // The venue has the id 2, so its row is a link, and the click must lead to that venue's
        // own route.
        QTest::mouseClick(page->findChild<QWidget *>(QStringLiteral("resourceVenueRow")), Qt::LeftButton);
        QTRY_VERIFY(f.page<PublicResourceProfilePage>() != nullptr);
        QCOMPARE(f.router().location(), QStringLiteral("/resources/venues/2"));
    }

    void detailOfAWordOrAGoneResourceIsNoLongerAvailable()
    {
        ResourcesFixture f;
        auto *page = f.open<PublicResourceDetailPage>(QStringLiteral("/resources/abc"));
        QTRY_VERIFY(page->findChild<EmptyView *>());
        // A word is no id, so the page shows its empty view without asking the service.
        QCOMPARE(f.requestsFor(QStringLiteral("detail")), 0);
        f.detail = {};
        page = f.open<PublicResourceDetailPage>(QStringLiteral("/resources/77"));
        QTRY_VERIFY(page->findChild<EmptyView *>());
        // Only the route with 77 was asked for. It ends in the same empty view, this time because
        // of the 404.
        QCOMPARE(f.requestsFor(QStringLiteral("detail")), 1);
    }

    void profilesShowTheirHeaderAndTheirOwnList()
    {
        ResourcesFixture f;
        f.profile = {{"organization_id", 1},
                     {"name", "Addis Readers Club"},
                     {"type", "reading_club"},
                     {"city", "Addis Ababa"},
                     {"channel_url", "http://insecure.example/channel"}};
        auto *page = f.open<PublicResourceProfilePage>(QStringLiteral("/resources/organizations/1"));
        QTRY_VERIFY(page->list() != nullptr);
        // The profile and its list arrive by separate requests, so each is waited for in turn.
        QTRY_COMPARE(page->list()->cards().size(), 12);
        // The pages below it on the stack ask too: find the profile's list.
        bool narrowed = false;
        // The last request need not be this page's, so the search goes through all of them for a
        // list that carries the organisation's id.
        for (const HttpRequest &request : f.service.requestsTo(kResourcesPath)) {
            narrowed = narrowed || (request.queryValue(QStringLiteral("action")) == QLatin1String("list") &&
                                    request.queryValue(QStringLiteral("organization_id")) == QLatin1String("1"));
        }
        QVERIFY(narrowed);
        QCOMPARE(textOf(page, QStringLiteral("resourceProfileTypeCity")), QStringLiteral("reading club · Addis Ababa"));
        // Nothing in the JSON above asks for the chip; an organisation's profile shows it by
        // itself.
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("resourceProfileVerified")));
        // An http channel is refused with the snack bar; nothing opens.
        pressShown(page->findChild<QPushButton *>(QStringLiteral("resourceProfileChannel")));
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Could not open this channel. Please try again."));
        // The app's launcher here records the links it is told to open, so an empty record shows
        // that the click got no further than the message.
        QVERIFY(f.container->launcher->opened.isEmpty());

        // A venue never shows a logo or the verified chip.
        f.profile = {{"venue_id", 2}, {"name", "Kiru Hall"}, {"logo_url", "/logo.png"}};
        // A logo address is in the venue's JSON on purpose: its absence on the page then comes
        // from the kind of profile and not from missing data.
        auto *venue = f.open<PublicResourceProfilePage>(QStringLiteral("/resources/venues/2"));
        QTRY_VERIFY(venue->list() != nullptr);
        QVERIFY(!venue->findChild<QWidget *>(QStringLiteral("resourceProfileLogo")));
        QVERIFY(!venue->findChild<QWidget *>(QStringLiteral("resourceProfileVerified")));
    }

    // The filter looks at the name and the city. "ADDIS" finds the National Theatre through its
    // city alone, whatever the letter case, and "hall " finds Kiru Hall although no city follows
    // the name.
    void directorySearch_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no filter") << "" << QStringList{"National Theatre", "Kiru Hall"};
        QTest::newRow("letter case") << "ADDIS" << QStringList{"National Theatre"};
        QTest::newRow("a trailing space") << "hall " << QStringList{"Kiru Hall"};
        QTest::newRow("a trailing space with no city after it") << "theatre x" << QStringList{};
    }
    void directorySearch()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        ResourcesFixture f;
        auto *page = f.open<PublicResourceDirectoryPage>(QStringLiteral("/resources/venues"));
        QTRY_VERIFY(page->findChild<QLineEdit *>(QStringLiteral("resourceDirectorySearch")));
        // The rows are read right after this without a wait, so the filter has to work on the
        // loaded list within the call.
        page->findChild<QLineEdit *>(QStringLiteral("resourceDirectorySearch"))->setText(filter);
        QStringList shown;
        // Hidden children would be found too, so rows that do not match must be gone and not
        // merely invisible.
        for (QLabel *title : page->findChildren<QLabel *>(QStringLiteral("resourceDirectoryRowTitle")))
            shown.append(title->text());
        QCOMPARE(shown, names);
        // Asks whether the label would show if the page did, so the result does not depend on the
        // state of the window. It appears exactly when no name is left.
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("resourceDirectoryEmpty"))->isVisibleTo(page),
                 names.isEmpty());
    }

    void playPausesOtherPlayersThenOffersTheWatchPage()
    {
        ResourcesFixture f;
        PublicResourceDetailPage *page = f.openDetail();
        int audioPauses = 0;
        const int audioOwner = 0;
        MediaPlaybackCoordinator::instance().registerOwner(&audioOwner,
                                                           [&audioPauses] { return countPause(&audioPauses); });
        YoutubeResourcePlayer *player = page->player();
        pressShown(player->findChild<QPushButton *>(QStringLiteral("resourcePlayButton")));
        // Starting ends in the failure text here, and that state is the one that offers the watch
        // page.
        QTRY_COMPARE(player->error(), std::optional<QString>(YoutubeResourcePlayer::kStartFailedText));
        // The other player was paused once before the start failed, not once more for the failure.
        QCOMPARE(audioPauses, 1);
        // Taken out before the test ends, because the callback holds a reference to the local
        // counter.
        MediaPlaybackCoordinator::instance().unregisterOwner(&audioOwner);
        QVERIFY(!player->findChild<QPushButton *>(QStringLiteral("resourcePlayButton"))->isVisible());
        auto *watch = player->findChild<QPushButton *>(QStringLiteral("resourceWatchPageButton"));
        pressShown(watch);
        // The link is built from the resource's video id and handed to the launcher once.
        QCOMPARE(f.container->launcher->opened,
                 QList<QUrl>({QUrl(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"))}));
    }

    void aCoveredOrInactivePlayerReturnsToItsPlayButton_data()
    {
        QTest::addColumn<bool>("byPush");
        QTest::newRow("a pushed page") << true;
        QTest::newRow("the application inactive") << false;
    }
    void aCoveredOrInactivePlayerReturnsToItsPlayButton()
    {
        QFETCH(bool, byPush);
        // Installed before the player exists, so that its start timeout runs on this clock and can
        // be passed without real waiting.
        const auto clock = ManualViewClock::install();
        ResourcesFixture f;
        PublicResourceDetailPage *page = f.openDetail();
        // Another player that takes its time to pause keeps the start running.
        auto release = std::make_shared<PauseRelease>();
        const int audioOwner = 0;
        MediaPlaybackCoordinator::instance().registerOwner(&audioOwner,
                                                           [release] { return pauseWhenReleased(release); });
        YoutubeResourcePlayer *player = page->player();
        auto *play = player->findChild<QPushButton *>(QStringLiteral("resourcePlayButton"));
        pressShown(play);
        // The pause is still pending, so the player hangs between the click and the start. That is
        // the moment the rest of the test needs.
        QVERIFY(player->isLoading());
        QVERIFY(player->findChild<QWidget *>(QStringLiteral("resourcePlaySpinner"))->isVisible());
        if (byPush) {
            f.router().push(QStringLiteral("/resources/venues"));
            QTRY_VERIFY(f.page<PublicResourceDirectoryPage>() != nullptr);
        } else {
            // The application's state signal is sent by hand, since a test cannot rely on the
            // platform to make the app inactive. The direct connection runs the slots before the
            // call returns, so the check below needs no wait.
            QMetaObject::invokeMethod(qApp, "applicationStateChanged", Qt::DirectConnection,
                                      Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
        }
        QVERIFY(!player->isLoading());
        // Only after the start was given up does the pause answer, and then the clock moves a
        // second past the start timeout. Either one could bring an abandoned start back to life or
        // report it as failed.
        release->release();
        clock->advance(YoutubeResourcePlayer::kStartTimeoutMs + 1000);
        QTest::qWait(50); // the late pause answer and the timer change nothing
        MediaPlaybackCoordinator::instance().unregisterOwner(&audioOwner);
        QVERIFY(!player->isLoading());
        // Giving up a start is not a failure, so no message may appear, even after the timeout.
        QCOMPARE(player->error(), std::nullopt);
        // A covered page is not visible, so it has to come to the top again before its play button
        // can be.
        if (byPush)
            f.router().pop();
        QTRY_VERIFY(play->isVisible());
        // Takes the manual clock out again, or later tests would run on time that stands still.
        ViewClock::install(nullptr);
    }

    void everyResourceHasAPlayerOfItsOwn()
    {
        ResourcesFixture f;
        PublicResourceDetailPage *first = f.openDetail(5);
        // A QPointer turns null if the player is deleted, so the later comparison does not use a
        // dangling address.
        QPointer<YoutubeResourcePlayer> firstPlayer = first->player();
        pressShown(firstPlayer->findChild<QPushButton *>(QStringLiteral("resourcePlayButton")));
        // Leaves the first player in a state that would show if it were shared with the next page.
        QTRY_VERIFY(firstPlayer->error().has_value());
        // The fake returns the same resource for 6, video id included, so a player reused because
        // the videos match would be noticed as well.
        f.router().push(QStringLiteral("/resources/6"));
        PublicResourceDetailPage *second = nullptr;
        // Until the push has finished, the page found can still be the first one or none, and a
        // new page has no player before its answer. The condition therefore checks these in turn
        // and keeps the page it found.
        QTRY_VERIFY((second = f.page<PublicResourceDetailPage>()) != first && second && second->player());
        QVERIFY(second->player() != firstPlayer);
        QCOMPARE(second->player()->error(), std::nullopt);
        QVERIFY(!second->player()->isLoading());
    }

    void anInvalidVideoIdIsUnavailable()
    {
        ResourcesFixture f;
        PublicResourceDetailPage *page = f.openDetail();
        // Built directly with an id of ten characters, because the repository would drop such a
        // resource before a page could show it.
        YoutubeResourcePlayer player(QStringLiteral("abcdefghij"), nullptr, nullptr, page);
        player.show();
        auto *play = player.findChild<QPushButton *>(QStringLiteral("resourcePlayButton"));
        QVERIFY(!play->isEnabled());
        QCOMPARE(play->accessibleName(), QStringLiteral("Unavailable"));
        // A click on a disabled button does nothing, so the player must not start loading. The
        // watch page is not offered either, since there is no valid id for its link.
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(!player.isLoading());
        QVERIFY(!player.findChild<QPushButton *>(QStringLiteral("resourceWatchPageButton"))->isVisible());
    }

    void theCatalogueNeverCarriesTheTokenNorSignsOut()
    {
        // Signed in, so there is a token that could be sent along and a session that could be
        // lost.
        ResourcesFixture f(true);
        // The profile is refused with 401 while the list still answers, so both a good and a
        // refused request are checked for the header.
        f.profileStatus = 401;
        f.openList();
        auto *page = f.open<PublicResourceProfilePage>(QStringLiteral("/resources/venues/1"));
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("errorView")));
        for (const HttpRequest &request : f.service.requestsTo(kResourcesPath))
            QVERIFY(request.header("Authorization").isEmpty());
        QTest::qWait(50); // a sign-out would start now
        // The 401 belongs to the catalogue and ends in that page's error view; the session stays
        // as it was.
        QCOMPARE(f.container->get<AuthBloc>()->state().status, AuthStatus::Authenticated);
    }
};

// The two classes with Q_OBJECT are defined in this .cpp, so their generated meta-object code is
// included after them.
KIRU_TEST_MAIN(TstPublicResourcesPages)
#include "tst_public_resources_pages.moc"
