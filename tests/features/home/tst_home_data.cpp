/*
 * Tests the home feed at three levels: the repository's choice between web reply and kept copy,
 * the mapper's reading of loose JSON, and the states and signals of HomeBloc. Repository and bloc
 * slots build a HomeBackend of their own, so no kept text passes from one to the next; mapper
 * slots turn a reply straight into entities. The helpers reduce a repository call to either its
 * result or its failure message. Bloc slots add events and wait on the event loop until the
 * expected states or end signals have come.
 */
#include <QtTest>

#include "core/constants/app_config.h"
#include "features/home/data/mappers/home_feed_mapper.h"
#include "features/home/presentation/states/home_bloc.h"
#include "home_backend.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Gives nullopt for a left result and also for a task that failed or did not finish.
std::optional<HomeFeedResult> resultOf(HomeBackend &backend, bool forceRefresh)
{
    const auto outcome = runTask(backend.repository->getHomeFeed(forceRefresh));
    if (!outcome.finished || outcome.failed() || outcome.value->isLeft())
        return std::nullopt;
    return outcome.value->right();
}

// The counterpart of resultOf(): only a left result yields its message. A success gives the marker
// text, and so does a task that failed or never finished, so a broken run cannot pass for an
// expected failure.
QString failureOf(HomeBackend &backend, bool forceRefresh)
{
    const auto outcome = runTask(backend.repository->getHomeFeed(forceRefresh));
    if (!outcome.finished || outcome.failed() || !outcome.value->isLeft())
        return QStringLiteral("<no failure>");
    return outcome.value->left().message;
}

// The fixed seed makes the mapper's shuffle repeat from run to run. No repository or network takes
// part.
HomeFeedEntity mapped(const QJsonObject &reply)
{
    QRandomGenerator random(7);
    return HomeFeedMapper::fromJson(reply, random);
}

// Expected addresses are built from the current base URL, so the rows hold whichever host is
// configured.
QString media(const QString &path)
{
    return AppConfig::apiBaseUrl() + path;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row. The QTRY macros keep the event loop running while they wait, which the bloc needs to make
// progress.
class TestHomeData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- repository

    void freshReplyIsKeptWholeAndShown()
    {
        HomeBackend backend;
        backend.answer(homeReply());
        const auto result = resultOf(backend, false);
        QVERIFY(result);
        QVERIFY(!result->fromCache);
        QCOMPARE(result->feed.title, QStringLiteral("Fresh"));
        QCOMPARE(backend.service.requestCount(QStringLiteral("/api/home-api.php")), 1);
        const QJsonObject kept = QJsonDocument::fromJson(backend.keptText().value_or(QString()).toUtf8()).object();
        // Comparing parsed objects leaves spacing and key order out of it, while a field dropped
        // from the kept copy would still show.
        QCOMPARE(kept, homeReply());
    }

    void offlineShowsTheKeptReplyUnlessRefreshing()
    {
        HomeBackend backend;
        // The title differs from the default "Fresh", so the result shows which reply it came
        // from.
        backend.keep(homeJsonText(homeReply(QStringLiteral("Kept"))));
        backend.goOffline();
        const auto result = resultOf(backend, false);
        QVERIFY(result);
        QVERIFY(result->fromCache);
        QCOMPARE(result->feed.title, QStringLiteral("Kept"));
        QCOMPARE(result->feed.featured.first().bookId, 42);
        // Reading the copy must not rewrite it.
        QCOMPARE(backend.keptText().value_or(QString()), homeJsonText(homeReply(QStringLiteral("Kept"))));
        // A forced refresh never falls back to the kept copy.
        QVERIFY(failureOf(backend, true) != QStringLiteral("<no failure>"));
    }

    void keptTextThatIsNoObjectCountsAsNone_data()
    {
        QTest::addColumn<QString>("kept");
        // A null string means no text is stored at all, unlike the next row, which stores an empty
        // one.
        QTest::newRow("nothing") << QString();
        QTest::newRow("empty") << "";
        QTest::newRow("not JSON") << "{not json";
        QTest::newRow("an array") << "[1, 2]";
    }
    void keptTextThatIsNoObjectCountsAsNone()
    {
        QFETCH(QString, kept);
        HomeBackend backend;
        // Only the null row skips the write; an empty string is not null and is stored.
        if (!kept.isNull())
            backend.keep(kept);
        backend.goOffline();
        // Checked at the source first, then through the repository: unusable text must end as a
        // failure, not as a feed of default values.
        QVERIFY(!backend.local->getCachedHomeFeed());
        QVERIFY(failureOf(backend, false) != QStringLiteral("<no failure>"));
    }

    // Only the JSON value true counts as success; the number 1 and the text "1" are refused. A
    // missing or null message gives way to the standard text.
    void refusedRepliesFailWithTheirMessage_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("false, no message") << QJsonObject{{"success", false}} << "Failed to load homepage";
        QTest::newRow("false, null message")
            << QJsonObject{{"success", false}, {"message", QJsonValue::Null}} << "Failed to load homepage";
        QTest::newRow("false with message")
            << QJsonObject{{"success", false}, {"message", "Down for upkeep"}} << "Down for upkeep";
        QTest::newRow("the number 1") << QJsonObject{{"success", 1}} << "Failed to load homepage";
        QTest::newRow("the text 1") << QJsonObject{{"success", "1"}, {"message", "nope"}} << "nope";
    }
    void refusedRepliesFailWithTheirMessage()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        HomeBackend backend;
        backend.answer(reply);
        QCOMPARE(failureOf(backend, false), message);
        // A refused reply must not become the kept copy, or it would be shown at the next offline
        // start.
        QVERIFY(!backend.keptText());
    }

    void aStoreThatRefusesTheCopyStillShowsTheFreshFeed()
    {
        HomeBackend backend(std::make_shared<RefusingHomeLocalDataSource>());
        backend.answer(homeReply());
        // Must come before the call. Qt Test also fails the slot if the warning never arrives, so
        // this line checks that the refusal is logged.
        QTest::ignoreMessage(QtWarningMsg, "could not keep the home feed: the store refused it");
        const auto result = resultOf(backend, false);
        QVERIFY(result);
        // The feed still counts as fresh, since the failed write concerns only the copy.
        QVERIFY(!result->fromCache);
        QCOMPARE(result->feed.title, QStringLiteral("Fresh"));
    }

    // ---- mapper

    void anEmptyReplyMapsToTheDefaults()
    {
        const HomeFeedEntity feed = mapped({});
        QCOMPARE(feed.title, QStringLiteral("Where Every Book Finds Its Next Reader"));
        QCOMPARE(feed.subtitle, QStringLiteral("Buy, sell, rent, exchange \u2014 and more"));
        QVERIFY(feed.slides.isEmpty() && feed.featured.isEmpty() && feed.categories.isEmpty() &&
                feed.authors.isEmpty() && feed.posts.isEmpty() && feed.events.isEmpty() && feed.reviews.isEmpty());
        QCOMPARE(feed.availableBooksCount, 0);
        QVERIFY(!feed.ceremony);
        QCOMPARE(feed.searchHint(), QStringLiteral("Search books..."));
        // Wrong types give defaults too.
        const HomeFeedEntity odd = mapped({{"hero", "x"}, {"featured", "x"}, {"categories", 3}, {"reviews", true}});
        QCOMPARE(odd.title, feed.title);
        QVERIFY(odd.featured.isEmpty() && odd.categories.isEmpty() && odd.reviews.isEmpty());
    }

    void slidesKeepOnlyArraysWithBooks()
    {
        // Of four entries only the first survives: the second is no array, the third is empty, and
        // the fourth holds a number but no book object.
        const QJsonArray slides{
            QJsonArray{QJsonObject{{"book_id", 1}, {"title", "A"}}, QJsonObject{{"book_id", 2}, {"title", "B"}}},
            "text", QJsonArray(), QJsonArray{5}};
        const HomeFeedEntity feed = mapped({{"hero", QJsonObject{{"slides", slides}}}});
        QCOMPARE(feed.slides.size(), 1);
        QCOMPARE(feed.slides.first().size(), 2);
        QCOMPARE(feed.slides.first().at(1).title, QStringLiteral("B"));
    }

    // A positive book_id is used as it is, so 42 stays 42 even beside a release id of 3. Without
    // one the id is the negated release id: "12" becomes -12. With neither, or with a release id
    // of 0, it is 0.
    void teasersTakeTheNegativeReleaseId_data()
    {
        QTest::addColumn<QJsonObject>("book");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("category"); // "-" for none
        QTest::newRow("release id as text") << QJsonObject{{"book_id", 0}, {"new_released_id", "12"}} << -12 << "-";
        QTest::newRow("release id 0") << QJsonObject{{"new_released_id", 0}} << 0 << "-";
        QTest::newRow("no release id") << QJsonObject{{"title", "x"}} << 0 << "-";
        QTest::newRow("flag 1") << QJsonObject{{"new_released_id", 3}, {"is_new_released", 1}} << -3 << "New release";
        QTest::newRow("flag true") << QJsonObject{{"new_released_id", 3}, {"is_new_released", true}} << -3
                                   << "New release";
        QTest::newRow("flag text 1") << QJsonObject{{"new_released_id", 3}, {"is_new_released", "1"}} << -3
                                     << "New release";
        // The flag accepts 1, true and "1", but not the text "true".
        QTest::newRow("flag text true") << QJsonObject{{"new_released_id", 3}, {"is_new_released", "true"}} << -3
                                        << "-";
        // An empty category that is present still counts as the book's own, so the expected value
        // is empty text and not "New release".
        QTest::newRow("own category wins")
            << QJsonObject{{"new_released_id", 3}, {"is_new_released", 1}, {"category", ""}} << -3 << "";
        QTest::newRow("a listing") << QJsonObject{{"book_id", 42}, {"new_released_id", 3}} << 42 << "-";
    }
    void teasersTakeTheNegativeReleaseId()
    {
        QFETCH(QJsonObject, book);
        QFETCH(int, id);
        QFETCH(QString, category);
        const HomeFeedEntity feed = mapped({{"featured", QJsonArray{book}}});
        QCOMPARE(feed.featured.size(), 1);
        QCOMPARE(feed.featured.first().bookId, id);
        // The dash keeps a missing category apart from an empty one, which the rows treat
        // differently.
        QCOMPARE(feed.featured.first().category.value_or(QStringLiteral("-")), category);
    }

    void featuredBooksAreShuffledNotLost()
    {
        QJsonArray books;
        for (int id = 1; id <= 20; ++id)
            books.append(QJsonObject{{"book_id", id}});
        // Two seeds give two orders if the shuffle really draws from the generator passed in. Both
        // are fixed, so the inequality below cannot fail by chance on a single run.
        QRandomGenerator first(1), second(2);
        const QList<BookEntity> a = HomeFeedMapper::fromJson({{"featured", books}}, first).featured;
        const QList<BookEntity> b = HomeFeedMapper::fromJson({{"featured", books}}, second).featured;
        QCOMPARE(a.size(), 20);
        QVERIFY(a != b);
        QSet<int> ids;
        for (const BookEntity &book : a)
            ids.insert(book.bookId);
        // Twenty entries with 20 different ids mean that no book was doubled in place of another.
        QCOMPARE(ids.size(), 20);
    }

    void eventsReadTheirDatesAndLabels_data()
    {
        QTest::addColumn<QJsonValue>("date");
        QTest::addColumn<QString>("label"); // "-" for none
        QTest::newRow("date, blank, time") << QJsonValue("2025-12-01 18:30:00") << "Dec 1";
        QTest::newRow("ISO with T") << QJsonValue("2026-03-07T09:00:00") << "Mar 7";
        QTest::newRow("date only") << QJsonValue("2026-05-21") << "May 21";
        // Text that is no date becomes the label unchanged, blanks included; only empty or missing
        // text gives no label.
        QTest::newRow("unparsable, as received") << QJsonValue(" next week ") << " next week ";
        QTest::newRow("empty") << QJsonValue("") << "-";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "-";
    }
    void eventsReadTheirDatesAndLabels()
    {
        QFETCH(QJsonValue, date);
        QFETCH(QString, label);
        QJsonObject event{{"id", "9"}, {"title", "Fair"}, {"city", "Adama"}, {"image_path", "uploads/e/1.jpg"}};
        // The "missing" row carries an undefined value, for which the key is left out altogether.
        if (!date.isUndefined())
            event.insert("event_date", date);
        // value(0) yields a default entity when the list is empty, so a lost event shows up as a
        // failed comparison instead of an out-of-range access.
        const HomeEventTeaserEntity teaser = mapped({{"events", QJsonArray{event, 3}}}).events.value(0);
        QCOMPARE(teaser.id, 9);
        QCOMPARE(teaser.dateLabel.value_or(QStringLiteral("-")), label);
        QCOMPARE(teaser.location.value_or(QString()), QStringLiteral("Adama"));
        // The leading uploads/ is dropped and the rest is encoded as one query value, so e/1.jpg
        // becomes e%2F1.jpg.
        QCOMPARE(teaser.imageUrl.value_or(QString()), media(QStringLiteral("/protected_uploads.php?file=e%2F1.jpg")));
    }

    // A ceremony needs an image and must not be switched off; a missing active field counts as on.
    // The path is trimmed, and with or without uploads/ it leads to the same kind of address: "
    // fx/petal.png " ends as file=fx%2Fpetal.png. A full web address in image_path is passed over
    // in favour of image_url.
    void ceremonyRules_data()
    {
        QTest::addColumn<QJsonValue>("ceremony");
        QTest::addColumn<QString>("url"); // "-" for no ceremony
        QTest::newRow("not an object") << QJsonValue("yes") << "-";
        QTest::newRow("active as text 0")
            << QJsonValue(QJsonObject{{"active", "0"}, {"image_url", "https://x/p.png"}}) << "-";
        QTest::newRow("bare path gets uploads/") << QJsonValue(QJsonObject{{"image_path", " fx/petal.png "}})
                                                 << media("/protected_uploads.php?file=fx%2Fpetal.png");
        QTest::newRow("uploads path kept")
            << QJsonValue(QJsonObject{{"active", true}, {"image_path", "uploads/fx/p.png"}})
            << media("/protected_uploads.php?file=fx%2Fp.png");
        QTest::newRow("http path ignored for image_url")
            << QJsonValue(QJsonObject{{"image_path", "https://evil/x.png"}, {"image_url", "https://cdn.test/p.png"}})
            << "https://cdn.test/p.png";
        QTest::newRow("only a name") << QJsonValue(QJsonObject{{"name", "Meskel"}}) << "-";
    }
    void ceremonyRules()
    {
        QFETCH(QJsonValue, ceremony);
        QFETCH(QString, url);
        const std::optional<CeremonyFxEntity> fx = mapped({{"ceremony", ceremony}}).ceremony;
        QCOMPARE(fx ? fx->imageUrl : QStringLiteral("-"), url);
    }

    // Each entry leaves out or nulls a preferred field so that the next one is taken: a null title
    // gives way to book_title, a post without an excerpt uses its body. Numbers sent as text, such
    // as "3.5" and "7", are still read as numbers.
    void teaserFieldsFallBackInOrder()
    {
        const HomeFeedEntity feed = mapped(
            {{"reviews",
              QJsonArray{QJsonObject{{"title", QJsonValue::Null}, {"book_title", "Oromay"}, {"rating", "3.5"}},
                         QJsonObject{{"review_id", 4}, {"author", "Abebe"}}}},
             {"categories", QJsonArray{QJsonObject{{"name", "Fiction"}, {"category", "fiction"}, {"count", "7"}}}},
             {"posts", QJsonArray{QJsonObject{{"id", 5}, {"body", "Hello"}}}},
             {"authors", QJsonArray{QJsonObject{{"name", "Haddis"}, {"is_verified_author", "yes"}}}},
             {"available_books_count", "1234"}});
        QCOMPARE(feed.reviews[0].text, QStringLiteral("Oromay"));
        QCOMPARE(feed.reviews[0].rating.value_or(-1), 3.5);
        // With neither title nor book_title the text is empty, and the review itself is kept.
        QCOMPARE(feed.reviews[1].text, QString());
        QCOMPARE(feed.reviews[1].id, 4);
        QCOMPARE(feed.reviews[1].reviewerName.value_or(QString()), QStringLiteral("Abebe"));
        QCOMPARE(feed.categories[0].slug.value_or(QString()), QStringLiteral("fiction"));
        QCOMPARE(feed.categories[0].count.value_or(-1), 7);
        QCOMPARE(feed.posts[0].id, 5);
        QCOMPARE(feed.posts[0].excerpt.value_or(QString()), QStringLiteral("Hello"));
        QCOMPARE(feed.authors[0].authorId, 0);
        QCOMPARE(feed.authors[0].verificationBadge.value_or(QString()), QStringLiteral("author"));
        // The count 1234 appears as 1,230+, a multiple of ten that the real count exceeds.
        QCOMPARE(feed.searchHint(), QStringLiteral("Search 1,230+ books..."));
    }

    // ---- HomeBloc

    void firstLoadShowsLoadingThenTheFeed()
    {
        HomeBackend backend;
        backend.answer(homeReply());
        auto bloc = std::make_shared<HomeBloc>(backend.useCase);
        // Attached before the event is added, otherwise the loading state could be missed. The
        // state the bloc starts in is not recorded, hence two entries.
        StateRecorder recorder(*bloc);
        bloc->add(HomeLoadRequested{false});
        QTRY_COMPARE(recorder.states.size(), 2);
        QCOMPARE(recorder.states[0].status, HomeStatus::loading);
        QCOMPARE(recorder.states[1].status, HomeStatus::success);
        QVERIFY(!recorder.states[1].fromCache);
        QCOMPARE(recorder.states[1].feed->title, QStringLiteral("Fresh"));
    }

    // One load and two refreshes must give three end signals, whether or not a load's outcome is
    // shown. Code that waits for a refresh to finish would otherwise hang on the one that was
    // overtaken.
    void aFailedRefreshKeepsTheFeedAndEveryRefreshEnds()
    {
        HomeBackend backend;
        backend.answer(homeReply());
        auto bloc = std::make_shared<HomeBloc>(backend.useCase);
        QList<quint64> ended;
        QObject::connect(bloc.get(), &HomeBloc::loadEnded, bloc.get(), [&ended](quint64 n) { ended.append(n); });
        bloc->add(HomeLoadRequested{false});
        QTRY_COMPARE(bloc->state().status, HomeStatus::success);
        const HomeFeedEntity feed = *bloc->state().feed;

        backend.goOffline();
        // Starts recording only after the first load has settled, so the expected count of 0
        // speaks of the refreshes alone.
        StateRecorder recorder(*bloc);
        QStringList failures;
        QObject::connect(bloc.get(), &HomeBloc::refreshFailed, bloc.get(),
                         [&failures](const QString &message) { failures.append(message); });
        bloc->add(HomeRefreshRequested{});
        // Added without waiting, so the second refresh overtakes the first.
        bloc->add(HomeRefreshRequested{});
        QTRY_COMPARE(ended.size(), 3);
        // No loading state while a feed is held, and the feed stays shown:
        // the newest failure is told as a message (the older one gives way to
        // it), and every load still ended.
        QCOMPARE(recorder.states.size(), 0);
        QCOMPARE(bloc->state().status, HomeStatus::success);
        QCOMPARE(*bloc->state().feed, feed);
        QVERIFY(!bloc->state().fromCache);
        QCOMPARE(failures.size(), 1);
        QVERIFY(!failures.first().isEmpty());
    }

    // The first request is answered "Old" after 400 ms, the second "New" at once, so the replies
    // arrive in reverse order. The bloc must keep the result of the newest load, not of the last
    // one to finish.
    void anOlderLoadFinishingLastIsDropped()
    {
        HomeBackend backend;
        int asked = 0;
        backend.service.on(QStringLiteral("/api/home-api.php"), [&asked](const HttpRequest &) {
            ++asked;
            HttpReply reply = HttpReply::json(homeReply(asked == 1 ? QStringLiteral("Old") : QStringLiteral("New")));
            if (asked == 1)
                reply.delayMs = 400;
            return reply;
        });
        auto bloc = std::make_shared<HomeBloc>(backend.useCase);
        int ended = 0;
        QObject::connect(bloc.get(), &HomeBloc::loadEnded, bloc.get(), [&ended] { ++ended; });
        bloc->add(HomeLoadRequested{false});
        // Waits until the server has seen the first request; only then is it certain which load
        // gets the slow reply.
        QTRY_COMPARE(asked, 1);
        bloc->add(HomeRefreshRequested{});
        // Both loads must have ended before the title is read. Checking after the first end would
        // pass before the late "Old" reply had a chance to overwrite it.
        QTRY_COMPARE(ended, 2);
        QCOMPARE(bloc->state().feed->title, QStringLiteral("New"));
    }

    // The backend's settings start out empty, so there is nothing to fall back on. Here the
    // failure becomes the bloc's state and carries a message, unlike a failed refresh over a held
    // feed, which leaves the state alone and only sends a signal.
    void offlineWithoutAKeptReplyFailsWithoutAFeed()
    {
        HomeBackend backend;
        backend.goOffline();
        auto bloc = std::make_shared<HomeBloc>(backend.useCase);
        bloc->add(HomeLoadRequested{false});
        QTRY_COMPARE(bloc->state().status, HomeStatus::failure);
        QVERIFY(!bloc->state().feed);
        QVERIFY(!bloc->state().message.value_or(QString()).isEmpty());
    }
};

KIRU_TEST_GUILESS_MAIN(TestHomeData)
#include "tst_home_data.moc"
