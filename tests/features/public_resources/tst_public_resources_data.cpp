/*
 * Checks the public resources catalogue below its pages: JSON parsing, filter links, the
 * repository's requests and answers, and the cubit's paging. The first tests call value types
 * directly, with no network. The repository tests set a reply on a local fake service, run one
 * task to its end, then look at the result and at the request the fake recorded. The cubit tests
 * put a cubit on such a repository and read its state after each load. A fake service is built
 * inside the test that uses it, so request counts start at zero there.
 */
#include <QJsonArray>
#include <QtTest>

#include "core/network/request_error.h"
#include "features/public_resources/data/public_resources_repository.h"
#include "features/public_resources/presentation/states/public_resources_cubit.h"
#include "support/fake_web_service.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// Filter rows travel through QVariant in the data-driven test, which needs the type known to the
// meta-type system. The macro has to stand at global scope, hence the full name and the place
// before the namespace.
Q_DECLARE_METATYPE(kiru::PublicResourceFilter)

namespace {

const QString kResourcesApi = QStringLiteral("/api/public-resources.php");

// The id is a QJsonValue so that a test can send 7, "7" or 0 as the service might. The default
// video id has eleven characters and passes the validity check; tests that want a row dropped hand
// in a shorter one.
QJsonObject resourceJson(const QJsonValue &id, const QString &videoId = QStringLiteral("abcdefghijk"))
{
    return {{"resource_id", id},
            {"title", QStringLiteral("Talk %1").arg(id.toVariant().toString())},
            {"youtube_video_id", videoId}};
}

// Builds a switched-on, successful page. Tests of a reply without "page", or with the catalogue
// off, write their JSON by hand instead, because this helper sets both fields.
QJsonObject listReply(const QJsonArray &items, bool hasMore, const QJsonValue &page = 1)
{
    return {{"success", true}, {"enabled", true}, {"items", items}, {"page", page}, {"has_more", hasMore}};
}

// Keeps the list's order, so comparing the ids also checks the order of the items and not just
// which ones survived.
QList<int> idsOf(const QList<PublicResource> &items)
{
    QList<int> ids;
    for (const PublicResource &item : items)
        ids.append(item.resourceId);
    return ids;
}

} // namespace

class TstPublicResourcesData : public QObject {
    Q_OBJECT

    std::shared_ptr<PublicResourcesRepositoryImpl> repositoryOn(const FakeWebService &service)
    {
        // The repository is given only the fake's address, so the service has to stay alive until
        // the last task on this repository has finished.
        return std::make_shared<PublicResourcesRepositoryImpl>(service.url());
    }

private Q_SLOTS:
    // Feeds one resource with loosely typed fields: numbers as strings, a string as a number, a
    // null, and broken entries in a list. Parsing has to turn them into typed values without
    // rejecting the whole resource.
    void parsingKeepsTheFieldsTheHomeFeedReads()
    {
        const PublicResource resource =
            PublicResource::fromJson({{"resource_id", "42"},
                                      {"title", "Reading Oromay"},
                                      {"youtube_video_id", "dQw4w9WgXcQ"},
                                      {"description", " Long talk "},
                                      {"resource_type", "talk"},
                                      {"language", "Amharic"},
                                      {"recorded_at", "2026-03-01 10:00"},
                                      {"thumbnail_url", "/t.jpg"},
                                      {"organization_id", "3"},
                                      {"organization_name", "Club"},
                                      {"venue_id", QJsonValue::Null},
                                      {"venue_name", ""},
                                      {"city", 7},
                                      {"authors", QJsonArray{QJsonObject{{"author_id", 5}, {"name", "Bealu"}},
                                                             QJsonObject{{"author_id", 0}, {"name", "Zero"}},
                                                             QJsonObject{{"author_id", 6}, {"name", ""}}, 12}},
                                      {"books", QJsonArray{QJsonObject{{"subject_id", "9"}, {"title", "Oromay"}}}}});
        QCOMPARE(resource.resourceId, 42);
        // Free text is kept as sent, including the blanks at both ends.
        QCOMPARE(resource.description, QStringLiteral(" Long talk "));
        QCOMPARE(resource.recordedAt, QStringLiteral("2026-03-01 10:00"));
        // An id sent as the string "3" becomes a number, while a JSON null becomes an absent id
        // and not 0.
        QCOMPARE(resource.organizationId, std::optional<int>(3));
        QCOMPARE(resource.venueId, std::nullopt);
        // The number 7 in a text field is read as its text.
        QCOMPARE(resource.city, QStringLiteral("7"));
        // Of the four authors only Bealu remains: id 0, an empty name and the bare number 12 are
        // each dropped, without spoiling their neighbour.
        QCOMPARE(resource.authors.size(), 1);
        QCOMPARE(resource.authors.first().location(), QStringLiteral("/authors/5"));
        QCOMPARE(resource.books.size(), 1);
        // The subject id arrives as "9" and still gives a numeric link; authors and books lead to
        // different routes.
        QCOMPARE(resource.books.first().location(), QStringLiteral("/book-community/subject/9"));
        QVERIFY(resource.hasValidVideoId());
        // A value that is not an array gives an empty list, not an error.
        QCOMPARE(PublicResourceLink::parse(QJsonValue("not a list"), true), QList<PublicResourceLink>());
    }

    void videoIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        // Eleven characters that mix both letter cases, a digit, a hyphen and an underscore.
        QTest::newRow("eleven") << "a-B_c9defgh" << true;
        QTest::newRow("ten") << "abcdefghij" << false;
        QTest::newRow("twelve") << "abcdefghijkl" << false;
        // Trimmed, this id would be eleven characters and valid, so the row shows that the check
        // does not trim.
        QTest::newRow("a space around it") << " abcdefghijk" << false;
        // The length is right here, which leaves the dot as the only reason to refuse it.
        QTest::newRow("a dot") << "abcdefghij." << false;
        QTest::newRow("empty") << "" << false;
    }
    void videoIds()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        QCOMPARE(isValidVideoId(id), valid);
    }

    // The label joins organisation, venue and city with " · " and skips the parts that are blank.
    // Blankness is judged on the trimmed text, but a part that stays is joined untrimmed.
    void sourceLabelKeepsTheNonBlankParts_data()
    {
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("label");
        QTest::newRow("a blank organisation") << " "
                                              << "National Theatre"
                                              << "Addis Ababa"
                                              << "National Theatre · Addis Ababa";
        // "Club " keeps its trailing blank, so two spaces stand before the first separator.
        QTest::newRow("all, untrimmed") << "Club "
                                        << "Hall"
                                        << "Adama"
                                        << "Club  · Hall · Adama";
        QTest::newRow("none") << ""
                              << "  "
                              << ""
                              << "";
    }
    void sourceLabelKeepsTheNonBlankParts()
    {
        QFETCH(QString, organization);
        QFETCH(QString, venue);
        QFETCH(QString, city);
        QFETCH(QString, label);
        PublicResource resource;
        resource.organizationName = organization;
        resource.venueName = venue;
        resource.city = city;
        QCOMPARE(resource.sourceLabel(), label);
    }

    void filterQuery_data()
    {
        QTest::addColumn<PublicResourceFilter>("filter");
        QTest::addColumn<QString>("location");
        // None of these values narrows anything: id 0, a source type with no source id beside it,
        // and a search of blanks. The link therefore has no question mark at all.
        PublicResourceFilter empty;
        empty.bookId = 0;
        empty.sourceType = QStringLiteral("event");
        empty.search = QStringLiteral("   ");
        QTest::newRow("nothing that counts") << empty << "/resources";
        // The fields are set in another order than the expected link, so the order must come from
        // the code that builds the query. The organisation id -1 is left out, the search is
        // trimmed, and its "&" becomes %26 so that it cannot split the query.
        PublicResourceFilter all;
        all.search = QStringLiteral(" maps & roads ");
        all.sourceId = 4;
        all.sourceType = QStringLiteral("event");
        all.subjectId = 5;
        all.venueId = 4;
        all.organizationId = -1;
        all.authorId = 2;
        all.bookId = 1;
        QTest::newRow("in the service's order")
            << all
            << "/resources?book_id=1&author_id=2&venue_id=4&subject_id=5&source_type=event&source_id=4"
               "&search=maps%20%26%20roads";
        PublicResourceFilter venue;
        venue.venueId = 4;
        QTest::newRow("a venue") << venue << "/resources?venue_id=4";
    }
    void filterQuery()
    {
        QFETCH(PublicResourceFilter, filter);
        QFETCH(QString, location);
        QCOMPARE(filter.location(), location);
        // Checked on each row, so the trimming is seen both on a blank and on a filled earlier
        // search.
        QCOMPARE(filter.withSearch(QStringLiteral("  word ")).search, QStringLiteral("word"));
    }

    // The same JSON carries both ids, and the flag alone decides which is read: true takes
    // venue_id 4, false takes organization_id 9. Mixing them up would open the wrong profile, so
    // the link and the list filter are checked for both kinds.
    void profilesReadTheirOwnId()
    {
        const QJsonObject json{{"venue_id", 4}, {"organization_id", 9}, {"name", "Hall"}, {"type", "book_shop"}};
        const PublicResourceProfile venue = PublicResourceProfile::fromJson(json, true);
        const PublicResourceProfile organization = PublicResourceProfile::fromJson(json, false);
        QCOMPARE(venue.id, 4);
        QCOMPARE(organization.id, 9);
        QCOMPARE(venue.location(), QStringLiteral("/resources/venues/4"));
        QCOMPARE(organization.location(), QStringLiteral("/resources/organizations/9"));
        QCOMPARE(venue.filter().location(), QStringLiteral("/resources?venue_id=4"));
        QCOMPARE(organization.filter().location(), QStringLiteral("/resources?organization_id=9"));
        // The underscore of the service's type name is shown as a space.
        QCOMPARE(venue.typeLabel(), QStringLiteral("book shop"));
    }

    void listDropsBadRowsAndSendsItsQueryInOrder()
    {
        FakeWebService service;
        // Five rows go in: "7" is a usable id as a string, 8 has a video id of ten characters, 0
        // is no id, "junk" is no object, and 9 is fine. That leaves 7 and 9.
        service.reply(kResourcesApi, {{"success", true},
                                      {"enabled", true},
                                      {"items", QJsonArray{resourceJson("7"), resourceJson(8, "abcdefghij"),
                                                           resourceJson(0), QJsonValue("junk"), resourceJson(9)}},
                                      {"has_more", true}});
        PublicResourceFilter filter;
        filter.authorId = 3;
        filter.search = QStringLiteral(" word ");
        const auto outcome = runTask(repositoryOn(service)->list(filter, 2));
        QVERIFY(outcome.value);
        QCOMPARE(idsOf(outcome.value->items), QList<int>({7, 9}));
        QCOMPARE(outcome.value->page, 2); // the reply names none
        QVERIFY(outcome.value->hasMore);
        const HttpRequest request = service.last(kResourcesApi);
        QStringList keys;
        // The pairs are joined in the order they were sent, so the comparison below fails when a
        // parameter moves, not only when one is missing or wrong.
        for (const auto &[key, value] : request.query)
            keys.append(key + QLatin1Char('=') + value);
        // The action comes first, then the filter with its search already trimmed, then the page
        // asked for and the fixed page size of 12.
        QCOMPARE(keys, QStringList({"action=list", "author_id=3", "search=word", "page=2", "limit=12"}));
    }

    void aSwitchedOffCatalogueIsEmptyNotAnError()
    {
        FakeWebService service;
        // The reply is filled on purpose although enabled is false: a row, has_more, a resource
        // and a venue. The empty answers below can then come only from the switch, and one reply
        // serves the three calls.
        service.reply(kResourcesApi, {{"success", true},
                                      {"enabled", false},
                                      {"items", QJsonArray{resourceJson(1)}},
                                      {"has_more", true},
                                      {"resource", resourceJson(1)},
                                      {"venues", QJsonArray{QJsonObject{{"venue_id", 1}, {"name", "Hall"}}}}});
        const auto repository = repositoryOn(service);
        const auto list = runTask(repository->list({}, 1));
        QVERIFY(list.value);
        QVERIFY(!list.value->enabled);
        QVERIFY(list.value->items.isEmpty());
        QVERIFY(!list.value->hasMore);
        // Two levels are read here: the outer value says that the task gave an answer, the inner
        // one whether that answer holds a resource.
        QVERIFY(!runTask(repository->detail(1)).value->has_value());
        QVERIFY(runTask(repository->directory(true)).value->isEmpty());
    }

    // A detail request ends in one of three ways. A resource that cannot be shown and a 404 both
    // count as "none", while other failing statuses and malformed bodies are errors.
    void detailAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("outcome"); // "resource", "none" or "error"
        QTest::newRow("found") << 200
                               << QJsonObject{{"success", true}, {"enabled", true}, {"resource", resourceJson(5)}}
                               << "resource";
        // The service found the resource, but a video id of five characters cannot be played, so
        // it is answered as if there were none.
        QTest::newRow("an invalid video id")
            << 200 << QJsonObject{{"success", true}, {"enabled", true}, {"resource", resourceJson(5, "short")}}
            << "none";
        QTest::newRow("404") << 404 << QJsonObject{{"success", false}} << "none";
        QTest::newRow("500") << 500 << QJsonObject{{"success", false}} << "error";
        QTest::newRow("401 is an error, not a sign-out") << 401 << QJsonObject{{"success", false}} << "error";
        // The number 1 is not the JSON value true, so the reply is refused despite its status 200.
        QTest::newRow("success as 1") << 200 << QJsonObject{{"success", 1}, {"enabled", true}} << "error";
    }
    void detailAnswers()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, outcome);
        FakeWebService service;
        service.reply(kResourcesApi, body, status);
        const auto result = runTask(repositoryOn(service)->detail(5));
        QVERIFY(result.finished);
        QCOMPARE(result.failed(), outcome == QLatin1String("error"));
        if (outcome == QLatin1String("resource"))
            QCOMPARE(result.value->value().resourceId, 5);
        if (outcome == QLatin1String("none"))
            QVERIFY(!result.value->has_value());
        // Among the rows only "success as 1" gets here. A reply refused for its content carries
        // this fixed message, and the failing statuses are left out because their error is not the
        // one checked here.
        if (status == 200 && outcome == QLatin1String("error")) {
            QCOMPARE(result.errorAs<FormatError>()->message(), QStringLiteral("The public catalog is unavailable."));
        }
    }

    // An id below 1 is answered with "none" before a request is made. The count of 0 is what
    // proves it, since an empty answer alone could also have come from the service.
    void idZeroAsksNothing()
    {
        FakeWebService service;
        const auto repository = repositoryOn(service);
        QVERIFY(!runTask(repository->detail(0)).value->has_value());
        QVERIFY(!runTask(repository->profile(-1, true)).value->has_value());
        QCOMPARE(service.requestCount(kResourcesApi), 0);
    }

    void directoryKeepsProfilesWithAnId()
    {
        FakeWebService service;
        // Only the first row counts in a list of organisations: id 0 is dropped, and the third row
        // has just a venue_id, which is not read for this kind.
        service.reply(kResourcesApi,
                      {{"success", true},
                       {"enabled", true},
                       {"organizations", QJsonArray{QJsonObject{{"organization_id", 2}, {"name", "Club"}},
                                                    QJsonObject{{"organization_id", 0}, {"name", "None"}},
                                                    QJsonObject{{"venue_id", 3}, {"name", "A venue"}}}}});
        const auto result = runTask(repositoryOn(service)->directory(false));
        QCOMPARE(result.value->size(), 1);
        QCOMPARE(result.value->first().name, QStringLiteral("Club"));
        // False picks the organisations, and the action sent to the service has to match the key
        // read from the reply.
        QCOMPARE(service.last(kResourcesApi).queryValue(QStringLiteral("action")), QStringLiteral("organizations"));
    }

    // The catalogue is asked with an Accept header but without a token or a body type, so its
    // requests do not depend on who is signed in.
    void noRequestCarriesMoreThanAccept()
    {
        FakeWebService service;
        service.reply(kResourcesApi, listReply({}, false));
        runTask(repositoryOn(service)->list({}, 1));
        const HttpRequest request = service.last(kResourcesApi);
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QVERIFY(request.header("Authorization").isEmpty());
        QVERIFY(request.header("Content-Type").isEmpty());
    }

    void aSecondPageUpdatesRepeatedItemsInPlace()
    {
        FakeWebService service;
        // Page 1 holds 1 and 2; page 2 holds 3 and a newer copy of 1, as happens when the list
        // shifts between two requests.
        service.on(kResourcesApi, [](const HttpRequest &request) {
            if (request.queryValue(QStringLiteral("page")) == QLatin1String("1"))
                return HttpReply::json(listReply({resourceJson(1), resourceJson(2)}, true));
            QJsonObject newer = resourceJson(1);
            newer.insert("title", "Newer");
            return HttpReply::json(listReply({resourceJson(3), newer}, false, 2));
        });
        auto cubit = std::make_shared<PublicResourcesCubit>(repositoryOn(service), PublicResourceFilter{});
        runTask(cubit->load());
        runTask(cubit->load(true));
        // Item 1 is replaced where it stood and 3 is appended. Adding the second page blindly
        // would give 1, 2, 3, 1.
        QCOMPARE(idsOf(cubit->state().items), QList<int>({1, 2, 3}));
        QCOMPARE(cubit->state().items.first().title, QStringLiteral("Newer"));
        QVERIFY(!cubit->state().hasMore);
        // No more pages: load-more asks nothing.
        runTask(cubit->load(true));
        // Still the two requests from before: the last page said that there are no more.
        QCOMPARE(service.requestCount(kResourcesApi), 2);
        // A refresh keeps page 1 only.
        runTask(cubit->load());
        // Item 3 came from page 2 and is gone, because a load without the flag replaces the list
        // instead of merging into it.
        QCOMPARE(idsOf(cubit->state().items), QList<int>({1, 2}));
        QCOMPARE(cubit->state().page, 1);
    }

    void aFailedPageKeepsTheItemsAndRetriesTheSamePage()
    {
        FakeWebService service;
        int failures = 1;
        service.on(kResourcesApi, [&failures](const HttpRequest &request) {
            // The page is tested first, so only requests for page 2 use up the counter: the first
            // one fails and the next succeeds.
            if (request.queryValue(QStringLiteral("page")) == QLatin1String("2") && failures-- > 0)
                return HttpReply::json({{"success", false}}, 500);
            // The id tells the page it came from: page 1 gives item 10, page 2 gives item 20.
            return HttpReply::json(listReply({resourceJson(request.queryValue(QStringLiteral("page")).toInt() * 10)},
                                             true, request.queryValue(QStringLiteral("page")).toInt()));
        });
        auto cubit = std::make_shared<PublicResourcesCubit>(repositoryOn(service), PublicResourceFilter{});
        runTask(cubit->load());
        // Has to be announced before the load that logs it. Qt Test also fails the test if the
        // warning does not appear, so this checks the log text too.
        QTest::ignoreMessage(QtWarningMsg, "could not load community resources: The request failed (status 500).");
        runTask(cubit->load(true));
        QCOMPARE(idsOf(cubit->state().items), QList<int>({10}));
        QCOMPARE(cubit->state().error, std::optional<QString>(PublicResourcesCubit::kLoadFailedMessage));
        // The page number moves only after a success. Staying at 1 is what makes the next load ask
        // for page 2 again and not skip to page 3.
        QCOMPARE(cubit->state().page, 1);
        runTask(cubit->load(true));
        QCOMPARE(idsOf(cubit->state().items), QList<int>({10, 20}));
        // A successful retry also clears the message of the failed one.
        QCOMPARE(cubit->state().error, std::nullopt);
        QCOMPARE(service.last(kResourcesApi).queryValue(QStringLiteral("page")), QStringLiteral("2"));
    }

    void aLoadWhileLoadingOrAfterCloseChangesNothing()
    {
        FakeWebService service;
        service.on(kResourcesApi, [](const HttpRequest &) {
            HttpReply reply = HttpReply::json(listReply({resourceJson(1)}, true));
            // The delay keeps the first request open while the other loads are called and the
            // cubit is closed.
            reply.delayMs = 200;
            return reply;
        });
        auto cubit = std::make_shared<PublicResourcesCubit>(repositoryOn(service), PublicResourceFilter{});
        // None of the three is waited for. The first one starts a request; the refresh and the
        // load-more find it running and do nothing.
        cubit->load();
        cubit->load();
        cubit->load(true);
        // The request has to reach the service before the close, or the test would not cover an
        // answer to a cubit that is already closed.
        QVERIFY(service.waitForRequests(kResourcesApi));
        cubit->close();
        QTRY_COMPARE(service.answeredCount(kResourcesApi), 1);
        QTest::qWait(50); // the answer arrives after the close and is dropped
        // One request for three calls, and the empty list below shows that its answer did not get
        // into the closed cubit's state.
        QCOMPARE(service.requestCount(kResourcesApi), 1);
        QVERIFY(cubit->state().items.isEmpty());
    }
};

// The class with Q_OBJECT lives in this .cpp, so its generated meta-object code is included below
// it, where the class is already complete.
KIRU_TEST_MAIN(TstPublicResourcesData)
#include "tst_public_resources_data.moc"
