/*
 * Runs the catalog repository against a fake web service and checks how replies become entities
 * and how calls become requests. A test stores a canned JSON reply for an API path, runs one
 * repository task to its end and reads either the value or the failure text from the result. The
 * service also hands back the last request it got, so query order, body order and number spelling
 * can be compared. Tests of single rows skip the service and build CatalogItemEntity straight from
 * JSON. A backend lives for one test call only, so replies and requests never carry over to the
 * next data row.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "catalog_backend.h"
#include "core/utils/media_url.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// JSON written with single quotes, so it reads in the source.
QByteArray J(const char *text)
{
    // Every apostrophe is turned into a quote, so a value in these literals can't contain one.
    return QByteArray(text).replace('\'', '"');
}

QJsonObject row(const char *json)
{
    // Text that doesn't parse gives an empty object, not an error, so a typo in a literal shows up
    // as missing keys.
    return QJsonDocument::fromJson(J(json)).object();
}

void serveJson(FakeWebService &service, const QString &path, const QByteArray &json)
{
    // The handler ignores the request, so every action sent to this path gets the same reply. It
    // keeps its own copy of json because it runs after the caller's temporary is gone.
    service.on(path, [json](const HttpRequest &) { return HttpReply::text(json, 200, "application/json"); });
}

QStringList queryKeys(const HttpRequest &request)
{
    // Gives "key=value" entries, not bare keys, in the order they were sent.
    QStringList keys;
    for (const auto &entry : request.query)
        keys.append(entry.first + QLatin1Char('=') + entry.second);
    return keys;
}

// The keys of a JSON body in the order they were sent.
QStringList bodyKeyOrder(const QByteArray &body)
{
    QStringList keys;
    // The raw text is scanned because QJsonObject hands its keys back sorted, which would hide the
    // order they were sent in.
    QString text = QString::fromUtf8(body);
    int at = 0;
    // A quote followed by a colon ends a key, and the nearest quote before it opens that key. In
    // {"a":1} the match is at 3 and the opening quote at 1, so mid(2, 1) gives a. This needs
    // compact JSON, with no space before the colon.
    while ((at = text.indexOf(QLatin1String("\":"), at)) >= 0) {
        const int start = text.lastIndexOf(QLatin1Char('"'), at - 1);
        keys.append(text.mid(start + 1, at - start - 1));
        // Steps over the quote and colon just handled, or the search would find the same key
        // forever.
        at += 2;
    }
    return keys;
}

} // namespace

// The private slots are the tests. A slot whose name ends in _data fills the table for the slot
// named before the suffix, which then runs once for each row. Q_OBJECT inside a .cpp file is why
// the .moc file is included at the end.
class TestCatalogData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- rows

    void rowListKeepsOnlyObjects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("titles");
        // A successful reply without a usable items list is an empty list, not a failure.
        QTest::newRow("no items") << J("{'success':true}") << QStringList();
        QTest::newRow("items an object") << J("{'success':true,'items':{'title':'A'}}") << QStringList();
        QTest::newRow("items a text") << J("{'success':true,'items':'A'}") << QStringList();
        // Only the two objects survive: the number, the text, the null and the nested list are
        // dropped without failing the rest.
        QTest::newRow("mixed elements") << J("{'success':true,'items':[{'title':'A'},3,'x',null,[1],{'name':'B'}]}")
                                        << QStringList{"A", "B"};
    }
    void rowListKeepsOnlyObjects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, titles);
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPagesApi, reply);
        const auto items = valueOf(
            runTask(backend.repository->getCatalogList(QStringLiteral("buyer_requests"), kCatalogPagesApi, {})));
        // An empty list has to pass this check too, as the first three rows expect success with no
        // titles.
        QVERIFY(items);
        QStringList read;
        // A row with neither key would add an empty title here, so a wrongly kept element still
        // shows in the comparison.
        for (const CatalogItemEntity &item : *items)
            read.append(catalogTextOf(item.raw, {"title", "name"}).value_or(QString()));
        QCOMPARE(read, titles);
    }

    void coverTakesTheFirstKeyThatIsNotNull_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("cover"); // relative to the base, "" for none
        // Null counts as absent, so the next cover key is tried.
        QTest::newRow("null primary image falls through")
            << J("{'primary_image':null,'cover_url':'uploads/books/3/c.jpg'}") << "uploads/books/3/c.jpg";
        // An empty text is a value: it ends the search and leaves the item without a cover, even
        // though cover_url is filled.
        QTest::newRow("empty primary image stops") << J("{'primary_image':'','cover_url':'uploads/x.jpg'}") << "";
        QTest::newRow("no cover keys") << J("{'title':'A'}") << "";
        // A coverUrl that came with the row gives way to the one worked out from the other keys.
        QTest::newRow("a stale coverUrl is replaced")
            << J("{'coverUrl':'old.jpg','image_url':'uploads/new.jpg'}") << "uploads/new.jpg";
    }
    void coverTakesTheFirstKeyThatIsNotNull()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, cover);
        const CatalogItemEntity item = parseCatalogItem(QJsonDocument::fromJson(json).object());
        if (cover.isEmpty()) {
            // A row without a cover must not gain a coverUrl key in raw either. Both checks stand
            // aside for input that brought its own coverUrl.
            QVERIFY(!item.coverUrl() || json.contains("coverUrl"));
            if (!json.contains("coverUrl"))
                QVERIFY(!item.raw.contains(QLatin1String("coverUrl")));
            return;
        }
        // The expected address goes through the same resolver, so the test doesn't depend on what
        // the base is. The next check makes sure the resolver really made it absolute.
        QCOMPARE(item.coverUrl(), std::optional<QString>(resolveMediaUrl(cover)));
        QVERIFY2(item.coverUrl()->startsWith(QLatin1String("http")), qPrintable(*item.coverUrl()));
    }

    void pricesAndFlagsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("maxLabel"); // "" for none
        QTest::addColumn<bool>("hasPrice");
        QTest::addColumn<bool>("rare");
        // The label rounds to a whole amount, so 1499.99 reads as 1500, whether it came as a
        // number or as text.
        QTest::newRow("max 1499.99 number") << J("{'max_price':1499.99}") << "Max ETB 1500" << false << false;
        QTest::newRow("max 1499.99 text") << J("{'max_price':'1499.99'}") << "Max ETB 1500" << false << false;
        QTest::newRow("max 300") << J("{'max_price':300}") << "Max ETB 300" << false << false;
        // Zero, negative, unreadable and null amounts all give no label rather than "Max ETB 0".
        QTest::newRow("max 0") << J("{'max_price':0}") << "" << false << false;
        QTest::newRow("max -5") << J("{'max_price':-5}") << "" << false << false;
        QTest::newRow("max x") << J("{'max_price':'x'}") << "" << false << false;
        QTest::newRow("max null") << J("{'max_price':null}") << "" << false << false;
        QTest::newRow("presale price text under a null price")
            << J("{'price':null,'presale_price':'250'}") << "" << true << false;
        // The empty price stops the fallback to presale_price, and since it isn't a number the
        // item has no price.
        QTest::newRow("an empty price is text, not absent")
            << J("{'price':'','presale_price':'250'}") << "" << false << false;
        // Only the number 1 and JSON true set the flag. The text '1' and the number 2 don't.
        QTest::newRow("rare text 1") << J("{'is_rare':'1'}") << "" << false << false;
        QTest::newRow("rare number 1") << J("{'is_rare':1}") << "" << false << true;
        QTest::newRow("rare true") << J("{'is_rare':true}") << "" << false << true;
        QTest::newRow("rare 2") << J("{'is_rare':2}") << "" << false << false;
        QTest::newRow("rare yes") << J("{'is_rare':'yes'}") << "" << false << false;
    }
    void pricesAndFlagsReadStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, maxLabel);
        QFETCH(bool, hasPrice);
        QFETCH(bool, rare);
        // Built directly from the JSON, without parseCatalogItem, so the getters read the row just
        // as it was written.
        const CatalogItemEntity item{QJsonDocument::fromJson(json).object()};
        QCOMPARE(item.maxPriceLabel().value_or(QString()), maxLabel);
        QCOMPARE(item.hasPrice(), hasPrice);
        QCOMPARE(item.isRare(), rare);
    }

    void presalePriceLabelFollowsTheNegotiableFlag()
    {
        // The null price lets the presale price through, and its text '250' is shown as an amount.
        const CatalogItemEntity plain{row("{'price':null,'presale_price':'250'}")};
        QCOMPARE(plain.priceLabel(), QStringLiteral("ETB 250"));
        // With no price at all the flag decides the label, and it is read as strictly as is_rare:
        // the number 1 gives "Negotiable", while the text '1' below falls through to "Price not
        // set".
        const CatalogItemEntity negotiableWithout{row("{'is_negotiable':1}")};
        QCOMPARE(negotiableWithout.priceLabel(), QStringLiteral("Negotiable"));
        const CatalogItemEntity notNegotiable{row("{'is_negotiable':'1'}")};
        QCOMPARE(notNegotiable.priceLabel(), QStringLiteral("Price not set"));
    }

    void textReadersFallBackOnlyOnNull()
    {
        // The row pairs keys that stand in for each other. The empty city hides location_city,
        // while the null author_credit lets author_name through. The id comes as text and is read
        // as a number.
        const CatalogItemEntity item{
            row("{'city':'','location_city':'Adama','condition':'good','edition':null,"
                "'version':'2','author_credit':null,'author_name':'Hadis','resource_id':'7'}")};
        QCOMPARE(item.city(), std::optional<QString>(QString()));
        QCOMPARE(item.conditionPreference(), std::optional<QString>(QStringLiteral("good")));
        QCOMPARE(item.version(), std::optional<QString>(QStringLiteral("2")));
        QCOMPARE(item.authorName(), std::optional<QString>(QStringLiteral("Hadis")));
        QCOMPARE(item.resourceId(), std::optional<int>(7));
        // A null edition stays absent and doesn't borrow the value of version.
        QVERIFY(!item.edition());
        QVERIFY(!item.locationArea());
    }

    // ---- requests

    void listQueryPutsTheActionFirst()
    {
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPresaleApi, J("{'success':true,'items':[]}"));
        QVERIFY(valueOf(runTask(backend.repository->getCatalogList(QStringLiteral("presales"), kCatalogPresaleApi,
                                                                   {{QStringLiteral("mine"), QStringLiteral("1")}}))));
        QCOMPARE(queryKeys(backend.service.last(kCatalogPresaleApi)), (QStringList{"action=presales", "mine=1"}));

        // The extra entries name their own action after page. It replaces presales, and it is
        // still sent once and in first place.
        QVERIFY(valueOf(runTask(backend.repository->getCatalogList(
            QStringLiteral("presales"), kCatalogPresaleApi,
            {{QStringLiteral("page"), 2}, {QStringLiteral("action"), QStringLiteral("my_presales")}}))));
        QCOMPARE(queryKeys(backend.service.last(kCatalogPresaleApi)), (QStringList{"action=my_presales", "page=2"}));
    }

    void failuresCarryTheRepliesText_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        // Only JSON true means success. The text 'true' and the number 1 are failures, and without
        // any message they get the standard wording.
        QTest::newRow("success as text") << J("{'success':'true','items':[]}") << "Request failed";
        QTest::newRow("success 1") << J("{'success':1}") << "Request failed";
        QTest::newRow("message first") << J("{'success':false,'message':'No','error':'E'}") << "No";
        QTest::newRow("error next") << J("{'success':false,'error':'Sign in first'}") << "Sign in first";
        // A null message is skipped like a missing one, so error supplies the text.
        QTest::newRow("null message") << J("{'success':false,'message':null,'error':'E'}") << "E";
    }
    void failuresCarryTheRepliesText()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPagesApi, reply);
        QCOMPARE(failureOf(runTask(backend.repository->getDeals())), message);
    }

    void authorsSearchIsTrimmedOrLeftOut()
    {
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPagesApi,
                  J("{'success':true,'items':[{'author_id':'4','name':'Hadis','book_count':'3','about':'  ',"
                    "'profile_image':'uploads/a.jpg'}]}"));
        const GetAuthorsUseCase useCase(backend.repository);
        // A search of blanks only is left out of the query altogether, rather than sent as an
        // empty value.
        const auto blank = valueOf(runTask(GetAuthorsUseCase(backend.repository).call(QStringLiteral("   "))));
        QVERIFY(blank);
        QCOMPARE(queryKeys(backend.service.last(kCatalogPagesApi)), (QStringList{"action=authors", "limit=100"}));
        // Ids and counts arrive as text and become numbers. An about text of blanks only becomes
        // no text.
        QCOMPARE(blank->first().authorId, 4);
        QCOMPARE(blank->first().bookCount, 3);
        QVERIFY(!blank->first().about);
        QVERIFY(blank->first().profileImageUrl->startsWith(QLatin1String("http")));

        QVERIFY(valueOf(runTask(GetAuthorsUseCase(backend.repository).call(QStringLiteral("  Hadis ")))));
        QCOMPARE(backend.service.last(kCatalogPagesApi).queryValue(QStringLiteral("search")), QStringLiteral("Hadis"));
    }

    void authorDetailFallsBack_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bookCount");
        QTest::addColumn<int>("books");
        // Without an author the name falls back to "Author", the books come from items, and the
        // count is the number of books read, here 2.
        QTest::newRow("no author, two items")
            << J("{'success':true,'items':[{'title':'A'},{'title':'B'}]}") << "Author" << 2 << 2;
        // A count that was sent wins over the number of books, so 7 stands beside an empty list.
        // The next row shows the same for a count sent as text.
        QTest::newRow("book count number, no books")
            << J("{'success':true,'author':{'name':'Hadis','book_count':7}}") << "Hadis" << 7 << 0;
        QTest::newRow("book count text, no books")
            << J("{'success':true,'author':{'name':'Hadis','book_count':'7'},'books':null,'items':[]}") << "Hadis" << 7
            << 0;
        // An author that isn't an object counts as missing. The books list is used even though
        // items is longer, so the count is 1 and not 2.
        QTest::newRow("books win over items")
            << J("{'success':true,'author':'x','books':[{'title':'A'}],'items':[{},{}]}") << "Author" << 1 << 1;
    }
    void authorDetailFallsBack()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, name);
        QFETCH(int, bookCount);
        QFETCH(int, books);
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPagesApi, reply);
        const auto detail = valueOf(runTask(backend.repository->getAuthorDetail(9)));
        QVERIFY(detail);
        QCOMPARE(detail->name, name);
        QCOMPARE(detail->bookCount, bookCount);
        QCOMPARE(detail->books.size(), books);
        QCOMPARE(backend.service.last(kCatalogPagesApi).queryValue(QStringLiteral("author_id")), QStringLiteral("9"));
    }

    void newReleaseOwnerFlagIsTheJsonTrueOnly_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");
        // The number 1 doesn't make an owner here, although it does set is_rare on a catalog row.
        QTest::newRow("owner 1") << J("{'success':true,'item':{'title':'A','is_owner':1}}") << "owner=false";
        QTest::newRow("owner '1'") << J("{'success':true,'item':{'title':'A','is_owner':'1'}}") << "owner=false";
        QTest::newRow("owner true") << J("{'success':true,'item':{'title':'A','is_owner':true}}") << "owner=true";
        // A successful reply whose item isn't an object still ends as a failure.
        QTest::newRow("item a list") << J("{'success':true,'item':[]}") << "Not found";
    }
    void newReleaseOwnerFlagIsTheJsonTrueOnly()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPagesApi, reply);
        const auto result = runTask(backend.repository->getNewReleased(3));
        // The outcome column holds either a failure text or an "owner=" text, so one table covers
        // both endings.
        if (outcome == QLatin1String("Not found")) {
            QCOMPARE(failureOf(result), outcome);
            return;
        }
        const auto release = valueOf(result);
        QVERIFY(release);
        QCOMPARE(QStringLiteral("owner=") + (release->isOwner ? QStringLiteral("true") : QStringLiteral("false")),
                 outcome);
    }

    void orderBodyLeavesOutEmptyExtras()
    {
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPagesApi, J("{'success':true,'order_id':'42'}"));
        // The last two fields are empty and must not appear in the body, which leaves the five
        // keys compared below.
        NewReleaseOrderParams params{5, "Abebe", "0911", "Addis Ababa", "Bole", "", ""};
        QCOMPARE(valueOf(runTask(backend.repository->placeNewReleaseOrder(params))), std::optional<int>(42));
        const HttpRequest sent = backend.service.last(kCatalogPagesApi);
        // The action travels in the query only, and the last check makes sure the body doesn't
        // repeat it.
        QCOMPARE(sent.queryValue(QStringLiteral("action")), QStringLiteral("place_new_release_order"));
        QCOMPARE(bodyKeyOrder(sent.body), (QStringList{"new_released_id", "delivery_name", "delivery_phone",
                                                       "delivery_city", "delivery_address"}));
        QVERIFY(!sent.json().contains(QLatin1String("action")));
    }

    void orderWithoutAnIdFails_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        // An id of 0 is treated like a missing one, although the reply says success.
        QTest::newRow("id 0") << J("{'success':true,'order_id':0}") << "Missing order_id in response";
        QTest::newRow("no id") << J("{'success':true}") << "Missing order_id in response";
        // A message in the reply takes the place of the standard text.
        QTest::newRow("no id, a message") << J("{'success':true,'message':'Sold out'}") << "Sold out";
    }
    void orderWithoutAnIdFails()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPagesApi, reply);
        // The order is left empty because only the reply matters here. "Sold out" can only come
        // from the reply, so empty fields don't stop the call.
        QCOMPARE(failureOf(runTask(backend.repository->placeNewReleaseOrder({}))), message);
    }

    void buyerRequestSendsElevenKeysInOrder()
    {
        CatalogBackend backend;
        serveJson(backend.service, kCatalogPagesApi, J("{'success':true}"));
        // The area, the description, the expiry and the negotiable flag are left unset, so the
        // checks below see their defaults: two empty texts, 30 and true. Unlike the extras of an
        // order, empty texts are sent.
        BuyerRequestParams params;
        params.title = QStringLiteral("Oromay");
        params.authorName = QStringLiteral("Bealu Girma");
        params.category = QStringLiteral("Fiction");
        params.maxPrice = 500;
        params.locationCity = QStringLiteral("Addis Ababa");
        params.conditionPreference = QStringLiteral("any");
        params.language = QStringLiteral("English");
        QVERIFY(valueOf(runTask(backend.repository->createBuyerRequest(params))));
        const HttpRequest sent = backend.service.last(kCatalogPagesApi);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(queryKeys(sent), QStringList{"action=create_buyer_request"});
        QCOMPARE(bodyKeyOrder(sent.body),
                 (QStringList{"title", "author_name", "category", "max_price", "location_city", "location_area",
                              "condition_preference", "expires_days", "language", "description", "is_negotiable"}));
        // Checked in the raw text, since 500 and 500.0 are equal once parsed. The price has to be
        // written with a decimal.
        QVERIFY2(sent.body.contains("\"max_price\":500.0"), sent.body.constData());
        // The comma is part of the match, so 30.0 would fail: the days are written as a whole
        // number.
        QVERIFY2(sent.body.contains("\"expires_days\":30,"), sent.body.constData());
        QVERIFY2(sent.body.contains("\"location_area\":\"\""), sent.body.constData());
        QVERIFY2(sent.body.contains("\"description\":\"\""), sent.body.constData());
        QCOMPARE(sent.json().value(QLatin1String("is_negotiable")), QJsonValue(true));
    }

    void dealsReadAndUpdate()
    {
        CatalogBackend backend;
        // The empty second object isn't dropped. It becomes a deal with default values.
        serveJson(backend.service, kCatalogPagesApi,
                  J("{'success':true,'items':[{'deal_id':'3','book_title':'Oromay','status':'pending',"
                    "'seller_name':'Abebe'},{}]}"));
        const auto deals = valueOf(runTask(backend.repository->getDeals()));
        QVERIFY(deals);
        QCOMPARE(deals->size(), 2);
        // Keys missing from the row read as 0 or as no value, and the id sent as text becomes 3.
        QCOMPARE(deals->at(0), (DealEntity{3, "pending", 0, "Oromay", QStringLiteral("Abebe"), std::nullopt}));
        QCOMPARE(deals->at(1), DealEntity{});

        // The update gets the same canned reply as the list, and only its success matters here.
        QVERIFY(valueOf(runTask(backend.repository->updateDealStatus(3, QStringLiteral("completed")))));
        const HttpRequest sent = backend.service.last(kCatalogPagesApi);
        QCOMPARE(queryKeys(sent), QStringList{"action=update_deal_status"});
        QCOMPARE(bodyKeyOrder(sent.body), (QStringList{"deal_id", "status"}));
        // The id goes out as a JSON number.
        QCOMPARE(sent.json().value(QLatin1String("deal_id")), QJsonValue(3));
    }
};

KIRU_TEST_MAIN(TestCatalogData)
#include "tst_catalog_data.moc"
