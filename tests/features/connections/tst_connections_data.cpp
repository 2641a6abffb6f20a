/*
 * Checks how related-content requests are built and how their replies are read, from the query
 * string sent to the links and sections handed back. The tests that send requests register an
 * answer on their own FakeWebService first, run a repository task to its end with runTask, then
 * inspect the outcome and, where it matters, the request the fake recorded. The page-merging test
 * needs no service, since it works on reply objects built from JSON in memory.
 */
#include <QJsonArray>
#include <QtTest>

#include "core/network/request_error.h"
#include "features/connections/data/content_connections_repository.h"
#include "features/connections/domain/connected_content_hub.h"
#include "features/connections/domain/connected_content_reply.h"
#include "support/fake_web_service.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// Lets QTest carry a hub in a data table, whose cells are held as QVariant. The macro has to stand
// at global scope, outside any namespace.
Q_DECLARE_METATYPE(kiru::ConnectedContentHub)

namespace {

const QString kConnectionsApi = QStringLiteral("/api/content-connections.php");

// Joins the pairs in the order the request holds them and without percent-encoding, so an expected
// string pins the parameter order as well as the values.
QString queryText(const HttpRequest &request)
{
    QStringList parts;
    for (const auto &[key, value] : request.query)
        parts.append(key + QLatin1Char('=') + value);
    return parts.join(QLatin1Char('&'));
}

} // namespace

class TstConnectionsData : public QObject {
    Q_OBJECT

    std::shared_ptr<ContentConnectionsRepository> repositoryOn(const FakeWebService &service)
    {
        // The repository gets nothing but the base URL, no credential store; the tests below
        // expect the authorization header to be empty.
        return std::make_shared<ContentConnectionsRepository>(service.url());
    }

private Q_SLOTS:
    void hubFilters_data()
    {
        QTest::addColumn<ConnectedContentHub>("hub");
        QTest::addColumn<QString>("query");
        // The expected queries show the order of the hub's values: author id, subject id, book id,
        // source type. Here only 41 is set, so it becomes source_id, and the missing type falls
        // back to marketplace.
        QTest::newRow("listing without a source type")
            << ConnectedContentHub{std::nullopt, std::nullopt, 41, std::nullopt}
            << "source_type=marketplace&source_id=41&limit=6";
        // Both 7 and 41 are given; source_id takes 7 and 41 is dropped.
        QTest::newRow("subject id wins over the book id")
            << ConnectedContentHub{std::nullopt, 7, 41, QStringLiteral("pdf")} << "source_type=pdf&source_id=7&limit=6";
        QTest::newRow("author, whatever else is given")
            << ConnectedContentHub{12, 7, 41, QStringLiteral("subject")} << "author_id=12&limit=6";
        // The type "subject" changes the parameter name: 9 goes out as subject_id, with no
        // source_type at all.
        QTest::newRow("subject") << ConnectedContentHub{std::nullopt, 9, 41, QStringLiteral("subject")}
                                 << "subject_id=9&limit=6";
        // Without an id, source_id is left out rather than sent empty.
        QTest::newRow("listing with no id at all")
            << ConnectedContentHub{std::nullopt, std::nullopt, std::nullopt, QStringLiteral("author_catalog")}
            << "source_type=author_catalog&limit=6";
    }
    void hubFilters()
    {
        QFETCH(ConnectedContentHub, hub);
        QFETCH(QString, query);
        FakeWebService service;
        service.reply(kConnectionsApi, {{"success", true}});
        // The test appends limit after the filter, which is why it stands last in each expected
        // string.
        KeyValues params = hub.filter();
        params.append({QStringLiteral("limit"), QStringLiteral("6")});
        const auto outcome = runTask(repositoryOn(service)->get(params));
        QVERIFY(outcome.value.has_value());
        const HttpRequest request = service.last(kConnectionsApi);
        QCOMPARE(queryText(request), query);
        QVERIFY(request.header("authorization").isEmpty());
    }

    // The error column picks the branch in replyChecks: the word "status" expects a RequestError
    // carrying the row's HTTP code, while other non-empty text must equal a FormatError message
    // exactly.
    void replyChecks_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error"); // empty: the reply is taken
        QTest::newRow("success true") << 200 << QByteArray("{\"success\":true,\"sections\":{}}") << "";
        // Text ahead of the first brace is tolerated, and the object after it is still parsed.
        QTest::newRow("text before the brace") << 200 << QByteArray("Notice: deprecated\n{\"success\":true}") << "";
        // Only the JSON boolean true counts as success; the string "true" and the number 1 are
        // refused with the same message.
        QTest::newRow("success as text") << 200 << QByteArray("{\"success\":\"true\"}")
                                         << "Related content unavailable";
        QTest::newRow("success as 1") << 200 << QByteArray("{\"success\":1}") << "Related content unavailable";
        QTest::newRow("no JSON") << 200 << QByteArray("oops") << "Non-JSON response: oops";
        // The HTTP status outranks the body: success true inside a 500 does not rescue the reply.
        QTest::newRow("500 with success true") << 500 << QByteArray("{\"success\":true}") << "status";
        QTest::newRow("401 is refused, nothing else") << 401 << QByteArray("{\"success\":true}") << "status";
    }
    void replyChecks()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        FakeWebService service;
        service.on(kConnectionsApi, [=](const HttpRequest &) { return HttpReply::text(body, status); });
        const auto outcome = runTask(repositoryOn(service)->get({{QStringLiteral("author_id"), QStringLiteral("1")}}));
        QVERIFY(outcome.finished);
        if (error.isEmpty()) {
            QVERIFY(!outcome.failed());
            QCOMPARE(outcome.value->value("success"), QJsonValue(true));
            return;
        }
        QVERIFY(outcome.failed());
        if (error == QLatin1String("status")) {
            const auto requestError = outcome.errorAs<RequestError>();
            QVERIFY(requestError.has_value());
            QCOMPARE(requestError->response()->statusCode, status);
        } else {
            const auto formatError = outcome.errorAs<FormatError>();
            QVERIFY(formatError.has_value());
            QCOMPARE(formatError->message(), error);
        }
    }

    void searchSendsTheKindAndReadsTheLinks()
    {
        FakeWebService service;
        service.reply(
            kConnectionsApi,
            {{"success", true},
             {"items",
              QJsonArray{
                  QJsonObject{
                      {"kind", "author"}, {"label", "Bealu Girma"}, {"author_id", 5}, {"location", "/authors/5"}},
                  QJsonObject{{"kind", "book"}, {"label", "Oromay"}, {"source_type", "pdf"}, {"source_id", "3"}}}}});
        const auto outcome = runTask(repositoryOn(service)->search(QStringLiteral("pdf"), QStringLiteral("a+b c")));
        QVERIFY(outcome.value.has_value());
        QCOMPARE(outcome.value->size(), 2);
        // An author's key joins its kind and author_id, so the number 5 gives "author:5". The book
        // is keyed by its source_type, not its kind, and its id arrives as text: "pdf" and "3"
        // give "pdf:3".
        QCOMPARE(outcome.value->at(0).key(), QStringLiteral("author:5"));
        QCOMPARE(outcome.value->at(1).key(), QStringLiteral("pdf:3"));
        const HttpRequest request = service.last(kConnectionsApi);
        // The plus and the space must arrive as typed. A plus sent raw and decoded as a space
        // would turn "a+b c" into "a b c".
        QCOMPARE(queryText(request), QStringLiteral("action=search&kind=pdf&search=a+b c"));
        QVERIFY(!request.hasQuery(QStringLiteral("limit")));
        QVERIFY(request.header("authorization").isEmpty());
    }

    // A missing list and an items value of the wrong type both count as an empty result, not as a
    // failure.
    void searchWithoutAListGivesNoLinks_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("no items") << QJsonObject{{"success", true}};
        QTest::newRow("items not a list") << QJsonObject{{"success", true}, {"items", "none"}};
    }
    void searchWithoutAListGivesNoLinks()
    {
        QFETCH(QJsonObject, reply);
        FakeWebService service;
        service.reply(kConnectionsApi, reply);
        const auto outcome = runTask(repositoryOn(service)->search(QStringLiteral("author"), QStringLiteral("x")));
        QVERIFY(outcome.value.has_value());
        QVERIFY(outcome.value->isEmpty());
    }

    void aPageMergesIntoItsSection()
    {
        // The posts section mixes an object with a null entry and is also marked unavailable;
        // audio is marked unavailable without having a section.
        const ConnectedContentReply reply(QJsonObject{
            {"sections",
             QJsonObject{{"posts", QJsonObject{{"items", QJsonArray{QJsonObject{{"post_id", 1}}, QJsonValue()}},
                                               {"has_more", true}}},
                         {"pdf", QJsonObject{{"items", QJsonArray{QJsonObject{{"title", "A"}}}}}}}},
            {"unavailable", QJsonArray{"posts", "audio"}}});
        QVERIFY(reply.isUnavailable(QStringLiteral("posts")));
        QVERIFY(reply.hasMore(QStringLiteral("posts")));

        // The new page carries a null as well. Entries that are not objects are dropped from both
        // sides, so one post from each leaves 2 items, the old one first.
        const ConnectedContentReply merged = reply.withPage(
            QStringLiteral("posts"),
            QJsonObject{{"items", QJsonArray{QJsonValue(), QJsonObject{{"post_id", 2}}}}, {"has_more", false}});
        QCOMPARE(merged.items(QStringLiteral("posts")).size(), 2);
        QCOMPARE(merged.items(QStringLiteral("posts")).at(1).value("post_id").toInt(), 2);
        // The nulls are gone from the stored JSON too, not merely skipped by items().
        QCOMPARE(merged.json()["sections"]["posts"]["items"].toArray().size(), 2);
        // The page's has_more of false replaces the earlier true, and the arrival of a page takes
        // posts off the unavailable list. Audio and the pdf section stay as they were.
        QVERIFY(!merged.hasMore(QStringLiteral("posts")));
        QVERIFY(!merged.isUnavailable(QStringLiteral("posts")));
        QVERIFY(merged.isUnavailable(QStringLiteral("audio")));
        QCOMPARE(merged.items(QStringLiteral("pdf")).size(), 1);

        // A reply built from nothing must still answer these queries, with empty results instead
        // of errors.
        const ConnectedContentReply empty;
        QVERIFY(empty.items(QStringLiteral("posts")).isEmpty());
        QVERIFY(!empty.identity().has_value());
        QVERIFY(!empty.isUnavailable(QStringLiteral("posts")));
    }
};

KIRU_TEST_GUILESS_MAIN(TstConnectionsData)
#include "tst_connections_data.moc"
