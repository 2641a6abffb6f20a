/*
 * Tests the section that shows content connected to a book or an author, in its stacked and its
 * tabbed layout, along with the helpers that order tabs and format texts. A fake web service
 * answers the one endpoint, while a recording navigator and a recording launcher catch what would
 * otherwise leave the section. init() sets these up afresh for each test; the test scripts the
 * replies, mounts the section and waits until loading ends before it looks at texts and buttons.
 * The first load asks for the sections together, and later requests name a single section and a
 * page.
 */
#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/snack_bar.h"
#include "features/connections/data/content_connections_repository.h"
#include "features/connections/domain/connected_content_reply.h"
#include "features/connections/presentation/section/connected_content_format.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "features/public_resources/presentation/cards/public_resource_card.h"
#include "support/fake_web_service.h"
#include "support/recording_url_launcher.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kApi = QStringLiteral("/api/content-connections.php");

// Stands in for the app's navigation by writing each call down as a verb and a location. Nothing
// really moves, so a test can go on using the section after a click that would have left it.
class RecordingNavigator : public AppNavigator {
public:
    void go(QWidget *, const QString &location) override { calls.append("go " + location); }
    void push(QWidget *, const QString &location) override { calls.append("push " + location); }
    // The page is handed over with the call and is not shown here, so it is deleted to keep it
    // from leaking.
    void pushPage(QWidget *, QWidget *page) override { delete page; }
    void pop(QWidget *, const QVariant &) override {}
    QStringList calls;
};

// Titles carry the id, which lets a test tell from the text alone which page an item came from:
// posts(7, 6) gives "Post 7" to "Post 12".
QJsonArray posts(int first, int count)
{
    QJsonArray items;
    for (int id = first; id < first + count; ++id)
        items.append(QJsonObject{{"post_id", id},
                                 {"title", QStringLiteral("Post %1").arg(id)},
                                 {"full_name", "Abe"},
                                 {"content", "Notes on the\nlast chapter."},
                                 {"created_at", "2024-03-05 10:00:00"}});
    return items;
}

// Numbering starts at 1 behind the prefix, so listings("Audio ", 2) ends with "Audio 2". The items
// share one location, as only their titles and their number matter to the callers.
QJsonArray listings(const QString &prefix, int count)
{
    QJsonArray items;
    for (int i = 1; i <= count; ++i)
        items.append(QJsonObject{{"title", prefix + QString::number(i)}, {"listing_location", "/books/1"}});
    return items;
}

QJsonObject section(const QJsonArray &items, bool hasMore = false)
{
    return {{"items", items}, {"has_more", hasMore}};
}

// Builds a successful reply. A section named in the second argument is one the service could not
// deliver this time, which is different from a section that is present but empty.
QJsonObject hubReply(const QJsonObject &sections, const QJsonArray &unavailable = {})
{
    return {{"success", true}, {"sections", sections}, {"unavailable", unavailable}};
}

ReviewEntity review(int id, const QString &title)
{
    ReviewEntity entity;
    entity.reviewId = id;
    entity.reviewTitle = title;
    entity.reviewBody = QStringLiteral("Body of ") + title;
    entity.rating = 4;
    entity.reviewerId = 7;
    entity.reviewerName = QStringLiteral("Hanna Girma");
    entity.createdAt = QStringLiteral("2024-03-05 10:00:00");
    return entity;
}

// Every text the section shows: its labels and buttons, in order.
QStringList shownTexts(const QWidget *root)
{
    QStringList texts;
    // The search covers hidden descendants too, so a text can be found before its widget is on
    // screen. Tests that depend on real visibility have to ask for it separately.
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty())
            texts.append(label->text());
        else if (const auto *button = qobject_cast<const QPushButton *>(widget))
            texts.append(button->text());
    }
    return texts;
}

// Returns nullptr when no such button exists; the tests use that to show that a tab or a "more"
// button is absent.
QPushButton *button(const QWidget *root, const QString &name)
{
    return root->findChild<QPushButton *>(name);
}

} // namespace

// The members form the surroundings of one test and are rebuilt by init(). The section itself is
// owned by m_host, so the tests hold only plain pointers to it.
class TstConnectedContentSection : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeWebService> m_service;
    // Shared, since the locator and the app-wide navigator setting hold these recorders while the
    // test reads them.
    std::shared_ptr<RecordingUrlLauncher> m_launcher;
    std::shared_ptr<RecordingNavigator> m_navigator;
    std::unique_ptr<ServiceLocator> m_locator;
    std::unique_ptr<AppServicesScope> m_scope;
    std::unique_ptr<QWidget> m_host;

    ConnectedContentSection *mount(ConnectedContentOptions options)
    {
        // A second mount() destroys the earlier host together with its section, so pointers from
        // the first mount must not be used afterwards. Tests that compare both layouts finish with
        // one before mounting the other.
        m_host = std::make_unique<QWidget>();
        m_host->setObjectName(QStringLiteral("connectedTestHost"));
        m_host->setStyleSheet(QStringLiteral("#connectedTestHost { background: #F5F7FA; }"));
        m_host->resize(1280, 800);
        auto *layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(20, 20, 20, 20);
        // The repository is passed in with the fake service's address, so the requests stay within
        // the test.
        auto *view = new ConnectedContentSection(std::move(options), m_host.get(),
                                                 std::make_shared<ContentConnectionsRepository>(m_service->url()));
        layout->addWidget(view);
        // The stretch takes up the spare height, leaving the section at its natural size at the
        // top.
        layout->addStretch(1);
        m_host->show();
        return view;
    }

    static ConnectedContentOptions bookHub(ConnectedContentLayout layout)
    {
        ConnectedContentOptions options;
        // Requests carry this id as source_id, which is why the tests look for "5" there.
        options.bookId = 5;
        options.layout = layout;
        return options;
    }

    QList<HttpRequest> pageRequests(const QString &key) const
    {
        QList<HttpRequest> found;
        // The first load has no "section" in its query and is therefore left out: what remains are
        // the retries and further pages for this key, in the order sent.
        for (const HttpRequest &request : m_service->requestsTo(kApi)) {
            if (request.queryValue(QStringLiteral("section")) == key)
                found.append(request);
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Theme and accessibility are set once for the whole run, unlike the services, which
        // init() replaces for each test.
        AppTheme::install(*qApp);
        installKitAccessibility();
    }
    void init()
    {
        m_service = std::make_unique<FakeWebService>();
        m_launcher = std::make_shared<RecordingUrlLauncher>();
        m_navigator = std::make_shared<RecordingNavigator>();
        setAppNavigator(m_navigator);
        m_locator = std::make_unique<ServiceLocator>();
        auto launcher = m_launcher;
        // The lambda captures its own copy of the shared pointer, so the section opens links
        // through the very recorder the test inspects.
        m_locator->registerLazySingleton<UrlLauncher>([launcher] { return launcher; });
        m_scope = std::make_unique<AppServicesScope>(*m_locator);
    }
    void cleanup()
    {
        // The order matters: widgets go first, while the navigator, services and fake server they
        // may still use exist. The scope refers to the locator and so has to go before it.
        m_host.reset();
        setAppNavigator(nullptr);
        m_scope.reset();
        m_locator.reset();
        m_service.reset();
    }

    void injectedReviewsLeadTheTabs()
    {
        m_service->reply(
            kApi, hubReply({{"reviews",
                             section(QJsonArray{QJsonObject{{"review_id", 9}, {"review_title", "Server review"}}})},
                            {"marketplace", section(listings("Used ", 5))},
                            {"posts", section(posts(1, 2))}}));
        ConnectedContentOptions options = bookHub(ConnectedContentLayout::quantityTabs);
        // Hiding "reviews" drops the service's own reviews but not the injected ones, which still
        // get their tab. Marketplace has the most items here and must nevertheless get no tab.
        options.hiddenSections = {QStringLiteral("marketplace"), QStringLiteral("reviews")};
        options.injectedReviews = {review(1, QStringLiteral("First pick")), review(2, QStringLiteral("Second pick"))};
        ConnectedContentSection *view = mount(options);
        QTRY_VERIFY(!view->isLoading());

        QPushButton *reviewsTab = button(view, QStringLiteral("connectedTab_reviews"));
        QVERIFY(reviewsTab);
        QCOMPARE(reviewsTab->text(), QStringLiteral("Top Book Reviews"));
        // Nobody has clicked yet, so the reviews tab is the one chosen by default.
        QVERIFY(reviewsTab->isChecked());
        QVERIFY(!button(view, QStringLiteral("connectedTab_marketplace")));
        QVERIFY(button(view, QStringLiteral("connectedTab_posts")));
        const QStringList texts = shownTexts(view);
        QVERIFY(texts.contains(QStringLiteral("First pick")));
        QVERIFY(texts.contains(QStringLiteral("Second pick")));
        QVERIFY(!texts.contains(QStringLiteral("Server review")));

        saveSnapshot(m_host.get(), QStringLiteral("connected_tabs_wide"));
        m_host->resize(420, 800);
        saveSnapshot(m_host.get(), QStringLiteral("connected_tabs_narrow"));

        // The navigator only notes the push, so the section is still there for the next step.
        button(view, QStringLiteral("connectedViewMoreReviews"))->click();
        QCOMPARE(m_navigator->calls, QStringList{QStringLiteral("push /reviews")});

        button(view, QStringLiteral("connectedTab_posts"))->click();
        QTRY_VERIFY(shownTexts(view).contains(QStringLiteral("Post 1")));
        QCOMPARE(view->selectedTab(), std::optional<QString>(QStringLiteral("posts")));
        saveSnapshot(m_host.get(), QStringLiteral("connected_tabs_posts"));
    }

    void tabOrders_data()
    {
        QTest::addColumn<QJsonObject>("sections");
        QTest::addColumn<bool>("authorHub");
        QTest::addColumn<QStringList>("order");
        // Both sections hold four items; the further pages announced for posts tip the balance.
        QTest::newRow("more pages outrank an equal count")
            << QJsonObject{{"pdf", section(listings("P", 4))}, {"posts", section(posts(1, 4), true)}} << false
            << QStringList{"posts", "pdf"};
        QTest::newRow("equal counts: pdf before posts")
            << QJsonObject{{"posts", section(posts(1, 3))}, {"pdf", section(listings("P", 3))}} << false
            << QStringList{"pdf", "posts"};
        // Three sections with two items each, so only the tie rule decides. QJsonObject sorts its
        // keys, which would put marketplace in the middle; its last place must come from the rule.
        // The resources are empty objects because only their number counts here.
        QTest::newRow("book ties, marketplace last")
            << QJsonObject{{"marketplace", section(listings("M", 2))},
                           {"resources", section(QJsonArray{QJsonObject{}, QJsonObject{}})},
                           {"author_catalog", section(listings("A", 2))}}
            << false << QStringList{"author_catalog", "resources", "marketplace"};
        // For a book, "books" is not a section that gets a tab, not even with three items, and
        // "audio" has none to show. Only "pdf" is left.
        QTest::newRow("empty and unknown sections get no tab") << QJsonObject{{"audio", section({})},
                                                                              {"books", section(listings("B", 3))},
                                                                              {"pdf", section(listings("P", 1))}}
                                                               << false << QStringList{"pdf"};
        // For an author, "books" leads with a single item against five. Behind it the usual
        // ranking applies, and the tie at five puts audio before posts.
        QTest::newRow("author hub: books first whatever its count") << QJsonObject{{"books", section(listings("B", 1))},
                                                                                   {"posts", section(posts(1, 5))},
                                                                                   {"audio", section(listings("A", 5))}}
                                                                    << true << QStringList{"books", "audio", "posts"};
    }
    void tabOrders()
    {
        QFETCH(QJsonObject, sections);
        QFETCH(bool, authorHub);
        QFETCH(QStringList, order);
        QStringList keys;
        // The order is computed straight from a reply, so no section is mounted and no request is
        // made.
        for (const ConnectedContentTab &tab :
             connectedContentTabs(ConnectedContentReply(hubReply(sections)), authorHub, {}, 0))
            keys.append(tab.key);
        QCOMPARE(keys, order);
    }

    void unavailableSectionInBothLayouts()
    {
        int calls = 0;
        m_service->on(kApi, [&calls](const HttpRequest &request) {
            ++calls;
            // A request for audio alone succeeds, while the combined reply reports audio as
            // unavailable. The retry can therefore succeed where the first load did not.
            if (request.queryValue(QStringLiteral("section")) == QLatin1String("audio"))
                return HttpReply::json(hubReply({{"audio", section(listings("Audio ", 2))}}));
            return HttpReply::json(hubReply({{"pdf", section(listings("Pdf ", 1))}}, QJsonArray{"audio"}));
        });
        ConnectedContentSection *tabs = mount(bookHub(ConnectedContentLayout::quantityTabs));
        QTRY_VERIFY(!tabs->isLoading());
        // Among tabs an unavailable section is simply left out. The stacked layout below keeps its
        // heading, with a notice and a way to retry.
        QVERIFY(!button(tabs, QStringLiteral("connectedTab_audio")));
        QVERIFY(button(tabs, QStringLiteral("connectedTab_pdf")));

        ConnectedContentSection *stacked = mount(bookHub(ConnectedContentLayout::stacked));
        QTRY_VERIFY(!stacked->isLoading());
        QStringList texts = shownTexts(stacked);
        QVERIFY(texts.contains(QStringLiteral("Audio books")));
        QVERIFY(texts.contains(QStringLiteral("Temporarily unavailable.")));
        QPushButton *retry = button(stacked, QStringLiteral("connectedMore_audio"));
        QVERIFY(retry);
        QCOMPARE(retry->text(), QStringLiteral("Retry"));
        retry->click();
        QTRY_VERIFY(shownTexts(stacked).contains(QStringLiteral("Audio 2")));
        // No audio had arrived yet, so the retry asks for page 1 and not for page 2. The reply
        // announces no further pages, and the button then disappears.
        QCOMPARE(pageRequests(QStringLiteral("audio")).last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QVERIFY(!shownTexts(stacked).contains(QStringLiteral("Temporarily unavailable.")));
        QVERIFY(!button(stacked, QStringLiteral("connectedMore_audio")));
    }

    void postsPageThroughAndFailures()
    {
        int page2Failures = 1;
        m_service->on(kApi, [&page2Failures](const HttpRequest &request) {
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            // The counter goes down only for page 2 because && stops early for other pages. The
            // first request for page 2 fails and the next one is served.
            if (page == 2 && page2Failures-- > 0)
                return HttpReply::json({{"success", false}});
            // Page n starts at post 1 + (n - 1) * 6. Page 2 brings posts 7 to 12 and announces
            // more; page 3 brings only 13 and 14 and ends the list. The first load has no page,
            // which reads as 0, and falls through to the last reply.
            if (page >= 2)
                return HttpReply::json(
                    hubReply({{"posts", section(posts(1 + (page - 1) * 6, page == 3 ? 2 : 6), page < 3)}}));
            return HttpReply::json(hubReply({{"posts", section(posts(1, 6), true)}}));
        });
        ConnectedContentSection *view = mount(bookHub(ConnectedContentLayout::stacked));
        QTRY_VERIFY(!view->isLoading());
        QCOMPARE(button(view, QStringLiteral("connectedMore_posts"))->text(), QStringLiteral("Load more"));

        button(view, QStringLiteral("connectedMore_posts"))->click();
        QTRY_VERIFY(shownTexts(view).contains(QStringLiteral("Could not load more. Please retry.")));
        // A failed page must not cost the items already loaded. The same button stays and becomes
        // the retry.
        QCOMPARE(view->data()->items(QStringLiteral("posts")).size(), 6);
        QCOMPARE(button(view, QStringLiteral("connectedMore_posts"))->text(), QStringLiteral("Retry"));

        button(view, QStringLiteral("connectedMore_posts"))->click();
        QTRY_COMPARE(view->data()->items(QStringLiteral("posts")).size(), 12);
        QVERIFY(!shownTexts(view).contains(QStringLiteral("Could not load more. Please retry.")));
        button(view, QStringLiteral("connectedMore_posts"))->click();
        QTRY_COMPARE(view->data()->items(QStringLiteral("posts")).size(), 14);
        QVERIFY(!button(view, QStringLiteral("connectedMore_posts")));

        QStringList pages;
        for (const HttpRequest &request : pageRequests(QStringLiteral("posts"))) {
            pages.append(request.queryValue(QStringLiteral("page")));
            QCOMPARE(request.queryValue(QStringLiteral("limit")), QStringLiteral("6"));
            QCOMPARE(request.queryValue(QStringLiteral("source_id")), QStringLiteral("5"));
        }
        // Page 2 appears twice because the retry repeats the page that failed instead of moving
        // on. The first load is missing since it names no section.
        QCOMPARE(pages, (QStringList{"2", "2", "3"}));
        QVERIFY(shownTexts(view).contains(QStringLiteral("Post 14")));
    }

    void aReloadDropsAPageInFlight()
    {
        m_service->on(kApi, [](const HttpRequest &request) {
            if (request.hasQuery(QStringLiteral("section"))) {
                HttpReply reply = HttpReply::json(hubReply({{"posts", section(posts(100, 6), false)}}));
                // The delay keeps this page on its way long enough for the book to be changed in
                // the meantime.
                reply.delayMs = 300;
                return reply;
            }
            return HttpReply::json(hubReply({{"posts", section(posts(1, 6), true)}}));
        });
        ConnectedContentSection *view = mount(bookHub(ConnectedContentLayout::stacked));
        QTRY_VERIFY(!view->isLoading());
        button(view, QStringLiteral("connectedMore_posts"))->click();
        // Checked right after the click without polling: the button has to change in the same
        // step, and being disabled it cannot ask for the same page twice.
        QCOMPARE(button(view, QStringLiteral("connectedMore_posts"))->text(), QStringLiteral("Loading…"));
        QVERIFY(!button(view, QStringLiteral("connectedMore_posts"))->isEnabled());
        // The page request must have reached the service before the book changes, or there would
        // be no late answer to drop.
        QVERIFY(m_service->waitForRequests(kApi, 2));

        ConnectedContentOptions options = view->options();
        options.bookId = 6;
        view->setOptions(options);
        // Three answers are the first load, the delayed page and the reload for book 6. Only after
        // the third can the late page have done its harm.
        QTRY_COMPARE(m_service->answeredCount(kApi), 3);
        QTest::qWait(50); // the late page must not land
        QTRY_VERIFY(!view->isLoading());
        // Six are the reloaded posts. Had the late page been added, there would be twelve, "Post
        // 100" among them.
        QCOMPARE(view->data()->items(QStringLiteral("posts")).size(), 6);
        QVERIFY(!shownTexts(view).contains(QStringLiteral("Post 100")));
    }

    void onlyIdsAndTheSourceTypeReload()
    {
        m_service->reply(kApi, hubReply({{"posts", section(posts(1, 2))}, {"pdf", section(listings("P", 1))}}));
        ConnectedContentSection *view = mount(bookHub(ConnectedContentLayout::quantityTabs));
        QTRY_VERIFY(!view->isLoading());
        button(view, QStringLiteral("connectedTab_pdf"))->click();
        QCOMPARE(view->selectedTab(), std::optional<QString>(QStringLiteral("pdf")));

        ConnectedContentOptions options = view->options();
        // Hidden sections and the layout only affect how loaded data is shown, so the change has
        // to be visible at once, without a request.
        options.hiddenSections = {QStringLiteral("posts")};
        options.layout = ConnectedContentLayout::stacked;
        view->setOptions(options);
        QVERIFY(!button(view, QStringLiteral("connectedMore_posts")));
        QVERIFY(!shownTexts(view).contains(QStringLiteral("Post 1")));
        options.layout = ConnectedContentLayout::quantityTabs;
        view->setOptions(options);
        QTest::qWait(50); // no request may follow
        QCOMPARE(m_service->requestCount(kApi), 1);
        // The tab picked earlier survives the detour through the stacked layout, which has no
        // tabs.
        QCOMPARE(view->selectedTab(), std::optional<QString>(QStringLiteral("pdf")));

        options.bookId = 8;
        view->setOptions(options);
        // A new book makes the old choice meaningless, so it is dropped right away, before the new
        // reply is in.
        QVERIFY(!view->selectedTab().has_value());
        QTRY_COMPARE(m_service->requestCount(kApi), 2);
        QCOMPARE(m_service->last(kApi).queryValue(QStringLiteral("source_id")), QStringLiteral("8"));
    }

    void priceTextsDifferByLayout()
    {
        // A price of 0 is the case where the layouts part: stacked prints it as "ETB 0", the tabs
        // read it as no price given.
        m_service->reply(
            kApi, hubReply({{"marketplace", section(QJsonArray{QJsonObject{
                                                {"title", "Oromay"}, {"author_name", "Bealu"}, {"price", 0}}})}}));
        ConnectedContentSection *stacked = mount(bookHub(ConnectedContentLayout::stacked));
        QTRY_VERIFY(!stacked->isLoading());
        QVERIFY(shownTexts(stacked).contains(QStringLiteral("Bealu · ETB 0")));
        ConnectedContentSection *tabs = mount(bookHub(ConnectedContentLayout::quantityTabs));
        QTRY_VERIFY(!tabs->isLoading());
        QVERIFY(shownTexts(tabs).contains(QStringLiteral("Bealu · Price not set")));
    }

    void resourcesUseTheirOwnCardWhenStacked()
    {
        const QJsonObject resource{{"id", 4}, {"title", "Reading circles"}, {"source_type", "youtube"}};
        m_service->reply(kApi, hubReply({{"resources", section(QJsonArray{resource})}}));
        ConnectedContentSection *stacked = mount(bookHub(ConnectedContentLayout::stacked));
        QTRY_VERIFY(!stacked->isLoading());
        // The stacked layout uses the card of the public resources feature. The tabs show the same
        // item without that card, so there the title is the proof that it appears.
        QCOMPARE(stacked->findChildren<PublicResourceCard *>().size(), 1);
        ConnectedContentSection *tabs = mount(bookHub(ConnectedContentLayout::quantityTabs));
        QTRY_VERIFY(!tabs->isLoading());
        QVERIFY(tabs->findChildren<PublicResourceCard *>().isEmpty());
        QVERIFY(shownTexts(tabs).contains(QStringLiteral("Reading circles")));
    }

    void failedLoadOffersRetry()
    {
        // The status is 200, so the failure can only be recognised by "success" in the body.
        m_service->reply(kApi, {{"success", false}}, 200);
        ConnectedContentSection *view = mount(bookHub(ConnectedContentLayout::stacked));
        QTRY_VERIFY(view->hasError());
        QVERIFY(shownTexts(view).contains(QStringLiteral("Related content could not be loaded.")));
        // The reply is exchanged before the click because the retry sends its request to the same
        // endpoint. An empty section then counts as a good answer and, when stacked, gets a line
        // of its own.
        m_service->reply(kApi, hubReply({{"posts", section({})}}));
        button(view, QStringLiteral("connectedRetryLoad"))->click();
        QTRY_VERIFY(shownTexts(view).contains(QStringLiteral("No posts yet.")));
    }

    void formatting_data()
    {
        // Names the function a row is meant for, so that one table serves the excerpt and the date
        // label.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The limit is 140 characters of text, with the ellipsis coming on top: 141 letters give
        // 140 and "…", while exactly 140 stay untouched.
        QTest::newRow("141 letters") << "excerpt" << QString(141, QLatin1Char('a'))
                                     << QString(140, QLatin1Char('a')) + "…";
        QTest::newRow("140 letters") << "excerpt" << QString(140, QLatin1Char('a')) << QString(140, QLatin1Char('a'));
        // Each run of white space, line breaks included, shrinks to one space, and the ends are
        // trimmed.
        QTest::newRow("line breaks and spaces") << "excerpt"
                                                << " one\n\n  two "
                                                << "one two";
        QTest::newRow("blank") << "excerpt"
                               << " \n "
                               << "";
        // The day is taken as written. Converted to a zone three hours ahead of UTC, 23:30 would
        // become 02:30 on the next day and the label would say Mar 6.
        QTest::newRow("ISO date-time") << "date"
                                       << "2024-03-05T23:30:00Z"
                                       << "Mar 5, 2024";
        QTest::newRow("service date-time") << "date"
                                           << "2024-03-05 09:00:00"
                                           << "Mar 5, 2024";
        // A text that cannot be read as a date is handed back unchanged instead of being lost.
        QTest::newRow("not a date") << "date"
                                    << "yesterday"
                                    << "yesterday";
        QTest::newRow("empty") << "date"
                               << ""
                               << "";
    }
    void formatting()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(kind == QLatin1String("excerpt") ? connectedExcerpt(input) : connectedDateLabel(input), expected);
    }

    void websiteListings_data()
    {
        QTest::addColumn<QString>("listingUrl");
        QTest::addColumn<QString>("opened"); // empty: refused
        QTest::newRow("a path") << "/listing/5"
                                << "/listing/5";
        QTest::newRow("a path with a query") << "/listing?id=5"
                                             << "/listing?id=5";
        // Set directly behind the website's address, this text would lengthen the host name
        // instead of naming a path.
        QTest::newRow("dot host") << ".other.tld/x"
                                  << "";
        // Here the part before the @ would turn into user info and "other.tld" into the host.
        QTest::newRow("user info") << "@other.tld/x"
                                   << "";
        // Two leading slashes introduce a host, so "x" would not be a path on the website.
        QTest::newRow("protocol-relative") << "//x"
                                           << "";
        // Browsers treat the backslash like a slash, which makes this the same case as the two
        // slashes above.
        QTest::newRow("backslash") << "/\\x"
                                   << "";
        QTest::newRow("full address") << "https://x"
                                      << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void websiteListings()
    {
        QFETCH(QString, listingUrl);
        QFETCH(QString, opened);
        // The reply has no sections, since the item is passed to openListing() directly and no
        // card is needed.
        m_service->reply(kApi, hubReply({}));
        ConnectedContentSection *view = mount(bookHub(ConnectedContentLayout::stacked));
        view->openListing({{"source_type", "author_catalog"}, {"listing_url", listingUrl}});
        // A refused address must both stay away from the launcher and tell the user that nothing
        // was opened.
        if (opened.isEmpty()) {
            QVERIFY(m_launcher->opened.isEmpty());
            QCOMPARE(currentSnackBarText(view), QStringLiteral("Could not open the listing. Please try again."));
            return;
        }
        QCOMPARE(m_launcher->opened.size(), 1);
        const QUrl url = m_launcher->opened.first();
        // The fake service plays the website, so the opened address has to carry its host and
        // port. Without scheme and authority, exactly the path and query of the listing must
        // remain.
        QCOMPARE(url.host(), m_service->url().host());
        QCOMPARE(url.port(), m_service->url().port());
        QCOMPARE(url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), opened);
    }

    void launcherRefusalShowsTheSnack()
    {
        m_service->reply(kApi, hubReply({}));
        // The address is a valid one this time; it is the launcher that declines, and the user
        // gets the same message as for a refused address.
        m_launcher->accept = false;
        ConnectedContentSection *view = mount(bookHub(ConnectedContentLayout::stacked));
        view->openListing({{"source_type", "author_catalog"}, {"listing_url", "/listing/5"}});
        QCOMPARE(currentSnackBarText(view), QStringLiteral("Could not open the listing. Please try again."));
    }

    // Cards work from the keyboard: Tab reaches each one in turn, Enter and
    // Space open it, and screen readers meet a button named by its title.
    void cardsTakeFocusAndOpenFromTheKeyboard()
    {
        m_service->reply(kApi, hubReply({{"posts", section(posts(1, 3))}}));
        ConnectedContentSection *view = mount(bookHub(ConnectedContentLayout::quantityTabs));
        // Keyboard focus exists only in an active window; without this wait the key presses below
        // could have no widget to go to.
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        QTRY_VERIFY(!view->isLoading());
        QList<QWidget *> cards;
        QTRY_COMPARE((cards = view->findChildren<QWidget *>(QStringLiteral("connectedHubCard"))).size(), 3);
        QPushButton *tab = button(view, QStringLiteral("connectedTab_posts"));
        QVERIFY(tab);
        // The cards exist a few turns before they are shown, and Tab passes
        // over what is hidden: on a busy machine the keys came first.
        QTRY_VERIFY(tab->isVisible() &&
                    std::all_of(cards.cbegin(), cards.cend(), [](const QWidget *card) { return card->isVisible(); }));
        tab->setFocus(Qt::TabFocusReason);
        QStringList reached;
        // Other widgets may take focus between the cards, so only cards are counted. The limit of
        // 20 presses ends the loop if focus never reaches three of them.
        for (int i = 0; i < 20 && reached.size() < 3; ++i) {
            // The key goes to whichever widget has focus at that moment, as with a real keyboard.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            if (focus && focus->objectName() == QLatin1String("connectedHubCard")) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(focus);
                QVERIFY(iface);
                QCOMPARE(iface->role(), QAccessible::Button);
                QVERIFY(iface->state().focusable);
                // Reading the name through the accessibility interface checks what a screen reader
                // would say, and the order of the names is the Tab order.
                reached.append(iface->text(QAccessible::Name));
            }
        }
        QCOMPARE(reached, (QStringList{"Post 1", "Post 2", "Post 3"}));
        // Focus is still on the third card, because the navigator only records the push. Return
        // and Space therefore open the same card, giving two calls.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(m_navigator->calls.size(), 2);
        QVERIFY(m_navigator->calls.first().startsWith(QStringLiteral("push /")));
    }

    void itemLocationsStayInTheApp_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("a listing page") << "/books/12" << QStringList{"push /books/12"};
        QTest::newRow("another host") << "https://x" << QStringList();
        QTest::newRow("protocol-relative") << "//x/books" << QStringList();
        // A path of the right form is not enough: no page of the app answers to this one, so it is
        // refused like a foreign address.
        QTest::newRow("a website page") << "/not-an-app-page" << QStringList();
    }
    void itemLocationsStayInTheApp()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, calls);
        m_service->reply(kApi, hubReply({}));
        ConnectedContentSection *view = mount(bookHub(ConnectedContentLayout::stacked));
        // This item goes by listing_location through the navigator, unlike the author catalog
        // items above, whose listing_url goes to the launcher.
        view->openListing({{"source_type", "pdf"}, {"listing_location", location}});
        QCOMPARE(m_navigator->calls, calls);
        // A refused location must not end up in the browser instead.
        QVERIFY(m_launcher->opened.isEmpty());
    }
};

KIRU_TEST_MAIN(TstConnectedContentSection)
#include "tst_connected_content_section.moc"
