/*
 * Checks how the swaps' data layer turns service replies into entities and failures, and what it
 * sends in return. Most tests run a repository call to its end against the fake service and
 * compare the value, the failure text or the recorded request; a few call the model functions
 * directly. Data-driven tests pair a `_data` slot, which fills the rows, with the slot of the same
 * name that QtTest runs once per row. The last group covers photos, from the files picked to the
 * data URLs in the create request. Request bodies are compared byte for byte, so key order counts.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "core/constants/app_config.h"
#include "core/utils/value_text.h"
#include "exchange_backend.h"
#include "features/exchange/data/models/exchange_models.h"
#include "features/exchange/presentation/exchange_photos.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Takes the single-quoted notation. An apostrophe inside a text would turn into a double quote as
// well, so the texts must not contain one. JSON that does not parse gives an empty object.
QJsonObject jsonObject(const QByteArray &json)
{
    return QJsonDocument::fromJson(exchangeJson(json.constData())).object();
}

// A valid listing with edge values built in: an empty author name, a wanted author made of blanks
// and no author id, photos or notes. Tests that need more change their own copy.
CreateExchangeParams sampleCreateParams()
{
    CreateExchangeParams params;
    params.title = QStringLiteral("Oromay");
    params.authorName = QString();
    params.category = QStringLiteral("Fiction");
    params.condition = QStringLiteral("good");
    params.locationCity = QStringLiteral("Addis Ababa");
    params.language = QStringLiteral("Amharic");
    CreateExchangeMatchParams match;
    match.wantedTitle = QStringLiteral("Fikir Eske Mekabir");
    match.wantedAuthorName = QStringLiteral("   ");
    match.isFlexible = true;
    params.matches = {match};
    return params;
}

// Joins id and title into one text, such as "3:Oromay", so a single list comparison covers both
// along with the order.
QStringList titlesOf(const QList<ExchangeListItemEntity> &items)
{
    QStringList titles;
    for (const ExchangeListItemEntity &item : items)
        titles.append(QStringLiteral("%1:%2").arg(item.exchangeId).arg(item.title));
    return titles;
}

// Writes a small picture (PNG whatever the name says) and returns its bytes.
QByteArray writePicture(const QString &path, QSize size)
{
    // The format is named when saving, so the ending in the path has no influence on the bytes.
    // That lets a test give a PNG a .jpg or .heic name.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG"))
        return {};
    // Closed first so that everything is on disk, then read back: the result is what another
    // reader of the file gets. An empty array means that writing or reading failed.
    file.close();
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data URLs the request body carries for the photos as the form
// prepares them, each written by the same writer as the body's.
QStringList preparedPhotoUrls(const ExchangePreparedPhotos &prepared)
{
    QStringList urls;
    for (const CreateExchangePhoto &photo : prepared.photos) {
        // A fresh buffer for each photo keeps the URLs apart. A photo that cannot be written is
        // left out, so the callers' comparisons notice it as a missing URL.
        QBuffer url;
        url.open(QIODevice::WriteOnly);
        if (ExchangeModels::writePhotoDataUrl(photo, url))
            urls.append(QString::fromLatin1(url.data()));
    }
    return urls;
}

} // namespace

// Each test function builds its own backend or temporary directory as needed, so the rows of a
// data-driven test do not see one another's requests or files.
class TestExchangeData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- lists

    void listRepliesGiveTheirRows_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows"); // "id:title"
        QTest::newRow("data") << QByteArray("{'success':true,'data':[{'exchange_id':3,'title':' Oromay '}]}")
                              << QStringList{"3:Oromay"};
        // A null `data` counts as absent, so `items` is read. The row also shows an id given as
        // text ('12' becomes 12) and `book_title` serving when there is no `title`.
        QTest::newRow("data null falls back to items")
            << QByteArray("{'success':true,'data':null,'items':[{'exchange_id':'12','book_title':'Tobiya'}]}")
            << QStringList{"12:Tobiya"};
        QTest::newRow("no data falls back to items")
            << QByteArray("{'success':true,'items':[{'exchange_id':4,'title':'Araya'}]}") << QStringList{"4:Araya"};
        // Here `data` is present but is no array. It still decides, and the result is an empty
        // list, not a failure.
        QTest::newRow("data an object gives nothing, items unread")
            << QByteArray("{'success':true,'data':{'exchange_id':1},'items':[{'exchange_id':4}]}") << QStringList{};
        QTest::newRow("elements that are no objects are skipped")
            << QByteArray("{'success':true,'data':[5,'x',null,[],{'exchange_id':7,'title':'Kadmas'}]}")
            << QStringList{"7:Kadmas"};
        // Row by row: a title of blanks is not null, so it decides and becomes "Untitled" although
        // `book_title` has a text; a null `book_title` alone also gives "Untitled"; a null title
        // falls back to `book_title`, trimmed to "Shown"; the number 12 is read as the text "12".
        // A missing id and the id 'x' both become 0.
        QTest::newRow("untitled rows")
            << QByteArray("{'success':true,'data':[{'title':'   ','book_title':'Hidden'},{'book_title':null},"
                          "{'title':null,'book_title':' Shown '},{'exchange_id':'x','title':12}]}")
            << QStringList{"0:Untitled", "0:Untitled", "0:Shown", "0:12"};
    }
    void listRepliesGiveTheirRows()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        ExchangeBackend backend;
        backend.answer(kExchangesApi, exchangeJson(reply.constData()));
        // Both lists get the same reply and must read it alike; they differ in the request, which
        // is checked below.
        const auto all = valueOf(runTask(backend.repository->getExchanges()));
        QVERIFY(all);
        QCOMPARE(titlesOf(*all), rows);
        const auto mine = valueOf(runTask(backend.repository->getMyExchanges()));
        QVERIFY(mine);
        QCOMPARE(titlesOf(*mine), rows);

        const QList<HttpRequest> requests = backend.service.requestsTo(kExchangesApi);
        QCOMPARE(requests.size(), 2);
        // The requests are kept in the order they came: the general list asks with no query at
        // all, the user's own list names its action.
        QVERIFY(requests.at(0).query.isEmpty());
        QCOMPARE(requests.at(1).queryValue(QStringLiteral("action")), QStringLiteral("my_exchanges"));
    }

    void aListRowReadsItsFieldsAsText()
    {
        // Values are taken mostly as they stand: the number 5 becomes the text "5" and the status
        // keeps its blanks. The badge is lower-cased, and a cover path starting with a slash gets
        // the API's base URL in front.
        const ExchangeListItemEntity row = ExchangeModels::listItemFromJson(
            jsonObject("{'exchange_id':9,'title':'Oromay','author_name':'Baalu Girma','category':5,"
                       "'location_city':'Addis Ababa','status':' Pending ','author_badge':'Bookstore',"
                       "'primary_image':'/covers/9.jpg'}"));
        QCOMPARE(row.authorName, std::optional<QString>(QStringLiteral("Baalu Girma")));
        QCOMPARE(row.category, std::optional<QString>(QStringLiteral("5")));
        QCOMPARE(row.status, std::optional<QString>(QStringLiteral(" Pending ")));
        QCOMPARE(row.verificationBadge, std::optional<QString>(QStringLiteral("bookstore")));
        QCOMPARE(row.coverUrl, std::optional<QString>(AppConfig::apiBaseUrl() + QStringLiteral("/covers/9.jpg")));
        const ExchangeListItemEntity bare = ExchangeModels::listItemFromJson(QJsonObject());
        // An empty object is still a row, with id 0, the title "Untitled" and the other fields at
        // their defaults.
        QCOMPARE(bare, (ExchangeListItemEntity{0, QStringLiteral("Untitled")}));
    }

    void theFirstCoverKeyThatIsNotNullDecides_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("cover"); // empty: none
        const QString base = AppConfig::apiBaseUrl();
        // Being not null is enough to decide. The blank `primary_image` ends the search, and since
        // blanks are no address the result is no cover, although `image_url` has a value.
        QTest::newRow("a blank primary image hides the image url")
            << QByteArray("{'primary_image':'  ','image_url':'a.jpg'}") << "";
        // The null is skipped and `image_url` comes before `cover_url`; its path is completed with
        // the base URL.
        QTest::newRow("null keys fall through")
            << QByteArray("{'primary_image':null,'image_url':'/b.jpg','cover_url':'c.jpg'}") << base + "/b.jpg";
        // An address that is already complete stays as it is, without the base URL.
        QTest::newRow("the last key") << QByteArray("{'cover_url':'https://cdn.test/d.jpg'}")
                                      << "https://cdn.test/d.jpg";
        // The order is the reader's own, not that of the JSON text, where `cover_image_url` stands
        // first.
        QTest::newRow("cover image before its url")
            << QByteArray("{'cover_image_url':'/f.jpg','cover_image':'/e.jpg'}") << base + "/e.jpg";
        QTest::newRow("none") << QByteArray("{}") << "";
    }
    void theFirstCoverKeyThatIsNotNullDecides()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, cover);
        // An empty text in the table means no cover and is turned into nullopt, so a cover holding
        // an empty string would fail.
        QCOMPARE(ExchangeModels::coverFromItem(jsonObject(json)),
                 cover.isEmpty() ? std::nullopt : std::optional<QString>(cover));
    }

    // ---- detail

    void aDetailReadsTheSwapItsWantsAndTheOwnerFlag()
    {
        ExchangeBackend backend;
        // `is_owner` stands beside `data`, not inside it. The five elements of `matches` include a
        // number and a text, which are skipped, so three wants remain.
        backend.answer(
            kExchangesApi,
            exchangeJson("{'success':true,'is_owner':true,'data':{'exchange_id':'8','title':'  ',"
                         "'condition':'good','location_area':'Bole','language':'Amharic',"
                         "'description':'Read once','matches':[{'title':null,'wanted_title':' Araya '},"
                         "{'wanted_author_name':'Baalu','notes':'Any edition','is_flexible':1},3,'x',{'title':' ',"
                         "'book_title':'ignored'}]}}"));
        const auto detail = valueOf(runTask(backend.repository->getExchangeDetail(8)));
        QVERIFY(detail);
        QCOMPARE(backend.service.last(kExchangesApi).queryValue(QStringLiteral("id")), QStringLiteral("8"));
        QCOMPARE(detail->exchangeId, 8);
        // Unlike a list row, a detail with a title of blanks gets an empty title and not
        // "Untitled".
        QCOMPARE(detail->title, QString());
        QVERIFY(detail->isOwner);
        QCOMPARE(detail->condition, std::optional<QString>(QStringLiteral("good")));
        QCOMPARE(detail->locationArea, std::optional<QString>(QStringLiteral("Bole")));
        QCOMPARE(detail->matches.size(), 3);
        QCOMPARE(detail->matches.at(0).wantedTitle, QStringLiteral("Araya"));
        // This want names only an author, so the title falls back to "Any book".
        QCOMPARE(detail->matches.at(1).wantedTitle, QStringLiteral("Any book"));
        QVERIFY(detail->matches.at(1).isFlexible);
        QCOMPARE(detail->matches.at(1).notes, std::optional<QString>(QStringLiteral("Any edition")));
        // A title of blanks is not null, so it decides: no fall-back.
        QCOMPARE(detail->matches.at(2).wantedTitle, QStringLiteral("Any book"));
    }

    void onlyTheJsonTrueMakesAnOwnerAndOnlyTrueOrOneAFlexibleMatch_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<bool>("flexible");
        QTest::newRow("true") << QByteArray("true") << true << true;
        // The two flags are read by different rules: the number 1 makes a match flexible but does
        // not make an owner.
        QTest::newRow("1") << QByteArray("1") << false << true;
        // JSON has one number type, so 1.0 has to behave like 1.
        QTest::newRow("1.0") << QByteArray("1.0") << false << true;
        QTest::newRow("2") << QByteArray("2") << false << false;
        QTest::newRow("text 1") << QByteArray("'1'") << false << false;
        QTest::newRow("text true") << QByteArray("'true'") << false << false;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("null") << QByteArray("null") << false << false;
    }
    void onlyTheJsonTrueMakesAnOwnerAndOnlyTrueOrOneAFlexibleMatch()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, owner);
        QFETCH(bool, flexible);
        ExchangeBackend backend;
        // The same value is put in both places, so each row tests the two rules on one reply. The
        // quoted rows, such as '1', become JSON texts when the quotes are replaced.
        backend.answer(kExchangesApi, exchangeJson(("{'success':true,'is_owner':" + value +
                                                    ",'data':{'matches':[{'is_flexible':" + value + "}]}}")
                                                       .constData()));
        const auto detail = valueOf(runTask(backend.repository->getExchangeDetail(1)));
        QVERIFY(detail);
        QCOMPARE(detail->isOwner, owner);
        // `value(0)` gives a default match if the list is empty, where `at(0)` would stop the test
        // program.
        QCOMPARE(detail->matches.value(0).isFlexible, flexible);
    }

    // ---- failures and confirmations

    void refusedAndShapelessRepliesFailWithTheirText_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("detailText");
        QTest::addColumn<QString>("listText");
        // Success has to be the JSON value true. The number 1 is a refusal even with status 200
        // and `data` present, and the reply's message becomes the failure text.
        QTest::newRow("success 1") << QByteArray("{'success':1,'message':'Not yet','data':{}}") << 200 << "Not yet"
                                   << "Not yet";
        QTest::newRow("success text true") << QByteArray("{'success':'true','error':'Nope','data':{}}") << 200 << "Nope"
                                           << "Nope";
        // With neither `message` nor `error` in the reply, a general text is used.
        QTest::newRow("no text") << QByteArray("{'success':false}") << 403 << "Request failed"
                                 << "Request failed";
        // The detail and the list part ways here: a detail needs an object in `data`, while a list
        // without `data` is just empty. "<no failure>" is what the helper returns for a call that
        // succeeded.
        QTest::newRow("detail without data") << QByteArray("{'success':true}") << 200 << "Exchange not found"
                                             << "<no failure>";
        // An array is right for the list, which reads one row from it, but is no swap for the
        // detail.
        QTest::newRow("detail data an array")
            << QByteArray("{'success':true,'data':[{'exchange_id':1}]}") << 200 << "Exchange not found"
            << "<no failure>";
    }
    void refusedAndShapelessRepliesFailWithTheirText()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, detailText);
        QFETCH(QString, listText);
        ExchangeBackend backend;
        // One reply serves both calls, so any difference between the two texts comes from how each
        // of them reads it.
        backend.answer(kExchangesApi, exchangeJson(reply.constData()), status);
        QCOMPARE(failureOf(runTask(backend.repository->getExchangeDetail(2))), detailText);
        QCOMPARE(failureOf(runTask(backend.repository->getExchanges())), listText);
    }

    void aBodyThatIsNoJsonIsAFailure()
    {
        ExchangeBackend backend;
        backend.answer(kExchangesApi, "<html>oops</html>");
        // Status 200 and a JSON content type leave the body as the only thing wrong. The failure's
        // wording is left open; it just must not be a success.
        QVERIFY(failureOf(runTask(backend.repository->getExchanges())) != QStringLiteral("<no failure>"));
    }

    void cancelAndOfferConfirmations_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("cancelText");
        QTest::addColumn<QString>("offerText");
        QTest::addColumn<bool>("succeeds");
        // With both texts present, `message` comes before `error`.
        QTest::newRow("message") << QByteArray("{'success':true,'message':'Done','error':'x'}") << "Done"
                                 << "Done" << true;
        // `error` also supplies the text of a success when there is no `message`; the success flag
        // alone decides the outcome.
        QTest::newRow("error only") << QByteArray("{'success':true,'error':'Noted'}") << "Noted"
                                    << "Noted" << true;
        // A null message counts as none, and then each action has its own default text.
        QTest::newRow("defaults") << QByteArray("{'success':true,'message':null}") << "Cancelled"
                                  << "Offer sent" << true;
        QTest::newRow("refused") << QByteArray("{'success':false,'error':'Not yours'}") << "Not yours"
                                 << "Not yours" << false;
    }
    void cancelAndOfferConfirmations()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, cancelText);
        QFETCH(QString, offerText);
        QFETCH(bool, succeeds);
        ExchangeBackend backend;
        // Cancel and offer go to different paths, so the reply has to be registered for both.
        backend.answer(kExchangesApi, exchangeJson(reply.constData()));
        backend.answer(kExchangeOffersApi, exchangeJson(reply.constData()));
        const auto cancel = runTask(backend.repository->cancelExchange(14));
        const auto offer = runTask(backend.repository->makeOffer({14, QStringLiteral("")}));
        // The same two columns hold the confirmation of a success and the failure text of a
        // refusal; `succeeds` tells which side of the result to look at.
        if (succeeds) {
            QCOMPARE(valueOf(cancel), std::optional<QString>(cancelText));
            QCOMPARE(valueOf(offer), std::optional<QString>(offerText));
        } else {
            QCOMPARE(failureOf(cancel), cancelText);
            QCOMPARE(failureOf(offer), offerText);
        }

        // Cancel: a POST with its two values in the query and no body.
        const HttpRequest cancelRequest = backend.service.last(kExchangesApi);
        // The request is inspected for the refused row as well, since what is sent does not depend
        // on the reply.
        QCOMPARE(cancelRequest.method, QByteArray("POST"));
        QCOMPARE(cancelRequest.queryValue(QStringLiteral("action")), QStringLiteral("cancel"));
        QCOMPARE(cancelRequest.queryValue(QStringLiteral("id")), QStringLiteral("14"));
        QVERIFY(cancelRequest.body.isEmpty());
        // The offer: the id as a number, an empty title sent as it is.
        QCOMPARE(backend.service.last(kExchangeOffersApi).body, exchangeJson("{'exchange_id':14,'offered_title':''}"));
    }

    // ---- creation

    void theCreateBodyKeepsTheServicesOrderAndLeavesOutWhatIsNotSet()
    {
        ExchangeBackend backend;
        // The id arrives as the text '31' and must come out as the number 31.
        backend.answer(kExchangesApi, exchangeJson("{'success':true,'exchange_id':'31','message':'Listed'}"));
        const auto created = valueOf(runTask(backend.repository->createExchange(sampleCreateParams())));
        QCOMPARE(created, std::optional<CreateExchangeResult>(
                              CreateExchangeResult{31, std::optional<QString>(QStringLiteral("Listed"))}));
        // No author picked: a name (empty) but no id; no photos: no images;
        // a wanted author of blanks and unset notes are left out.
        QCOMPARE(backend.service.last(kExchangesApi).body,
                 exchangeJson("{'title':'Oromay','author_name':'','category':'Fiction','condition':'good',"
                              "'location_city':'Addis Ababa','location_area':'','language':'Amharic','description':'',"
                              "'matches':[{'wanted_title':'Fikir Eske Mekabir','is_flexible':true}]}"));
    }

    void everySetValueGoesIntoTheCreateBody()
    {
        // Starts from the sample and fills in what it leaves unset, so together with the test
        // above each optional key is seen both absent and present.
        CreateExchangeParams params = sampleCreateParams();
        params.authorId = 42;
        params.edition = 2;
        params.publicationYear = 1998;
        // Text that is no plain photo URL is escaped as JSON asks.
        params.imagesBase64 = {QStringLiteral("data:image/png;base64,AAAA"),
                               QStringLiteral("data:image/jpeg;base64,/w=="), QStringLiteral("a\"b\\c\u00e9")};
        // The blanks around the name are sent as they are. Only a name made entirely of blanks is
        // left out, as in the test before.
        params.matches[0].wantedAuthorName = QStringLiteral(" Baalu ");
        params.matches[0].wantedCategory = QStringLiteral("Poetry");
        // False is written too: the flag is part of each want and not an optional key.
        params.matches[0].isFlexible = false;
        params.matches[0].notes = QStringLiteral("Any edition");
        const QByteArray escaped = QByteArray(",\"a\\\"b\\\\c") + QStringLiteral("\u00e9").toUtf8() + "\"";
        // Calls the body builder and the writer directly, without a service. The optional keys
        // have fixed places: `author_id` before `author_name`, then `edition`, `publication_year`
        // and the images ahead of `matches`.
        QCOMPARE(writeOrderedJson(ExchangeModels::createBody(params)),
                 exchangeJson("{'title':'Oromay','author_id':42,'author_name':'','category':'Fiction',"
                              "'condition':'good','location_city':'Addis Ababa','location_area':'',"
                              "'language':'Amharic','description':'','edition':2,'publication_year':1998,"
                              "'images_base64':['data:image/png;base64,AAAA','data:image/jpeg;base64,/w=='") +
                     escaped +
                     exchangeJson("],'matches':[{'wanted_title':'Fikir Eske Mekabir','wanted_author_name':' Baalu ',"
                                  "'wanted_category':'Poetry','is_flexible':false,'notes':'Any edition'}]}"));
    }

    void theNewIdComesFromTheTopThenFromData_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("id"); // -1: none
        // Both places hold an id, 5 and 6, and the top level wins.
        QTest::newRow("top level") << QByteArray("{'success':true,'exchange_id':5,'data':{'exchange_id':6}}") << 5;
        // 'x' cannot be read as a number, so it counts as no id and the search goes on in `data`,
        // where the text '6' is accepted.
        QTest::newRow("in data") << QByteArray("{'success':true,'exchange_id':'x','data':{'exchange_id':'6'}}") << 6;
        // `data` is an array here and is not searched. The creation still succeeds, just without
        // an id.
        QTest::newRow("none") << QByteArray("{'success':true,'data':[{'exchange_id':6}]}") << -1;
    }
    void theNewIdComesFromTheTopThenFromData()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, id);
        ExchangeBackend backend;
        backend.answer(kExchangesApi, exchangeJson(reply.constData()));
        const auto created = valueOf(runTask(backend.repository->createExchange(sampleCreateParams())));
        QVERIFY(created);
        // -1 in the table stands for no id.
        QCOMPARE(created->exchangeId, id < 0 ? std::nullopt : std::optional<int>(id));
        // No default text is filled in for a creation, unlike a cancel or an offer.
        QCOMPARE(created->message, std::nullopt);
    }

    // Photos are written into the request a piece at a time, from a file
    // the request is then sent from: what reaches the service must be, byte
    // for byte, the body written whole (sizes around the pieces' length).
    void photosWrittenIntoTheRequestReachTheServiceAsTheWholeBody_data()
    {
        QTest::addColumn<int>("fileBytes");
        QTest::newRow("one byte") << 1;
        // 3 * 64 * 1024 is 196608 bytes. Base64 turns three bytes into four characters, so this
        // size gives 262144 characters with no padding. One byte more, the next row, adds a last
        // group of four ending in "==".
        QTest::newRow("one piece") << 3 * 64 * 1024;
        QTest::newRow("one piece and a byte") << 3 * 64 * 1024 + 1;
        // 700001 leaves a remainder of 2 when divided by three, so the text ends in a single "=".
        // Padding may stand only at the very end: a piece cut at another length than a multiple of
        // three would put it in the middle.
        QTest::newRow("several pieces, no multiple of three") << 700'001;
    }
    void photosWrittenIntoTheRequestReachTheServiceAsTheWholeBody()
    {
        QFETCH(int, fileBytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("front.png"));
        QByteArray onDisk(fileBytes, Qt::Uninitialized);
        // Fills the array, which starts uninitialised, with a varying pattern. The product passes
        // the 32-bit range in the largest row (700000 * 7919 is about 5.5 billion); unsigned
        // arithmetic wraps there, where a signed int would overflow.
        for (int i = 0; i < fileBytes; ++i)
            onDisk[i] = char((quint32(i) * 7919u) >> 3);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(onDisk), qint64(fileBytes));
        file.close();

        CreateExchangeParams params = sampleCreateParams();
        params.publicationYear = 1998;
        params.imagesBase64 = {QStringLiteral("data:image/webp;base64,AAAA")};
        // The two kinds of photo: the first has no bytes of its own and is read from its path, the
        // second carries its bytes, and no file named scaled.jpg is created here.
        params.photos = {CreateExchangePhoto{QStringLiteral("png"), path, {}},
                         CreateExchangePhoto{QStringLiteral("jpeg"), QStringLiteral("scaled.jpg"), "\xff\xd8\xff\xe0"}};
        // The same listing with the photos turned into ready texts. They are appended, because
        // photos follow the given image texts in the body.
        CreateExchangeParams whole = params;
        whole.photos.clear();
        // The four bytes ff d8 ff e0 encode to "/9j/4A==": the first three give "/9j/", the last
        // one "4A" with two padding signs.
        whole.imagesBase64 << "data:image/png;base64," + QString::fromLatin1(onDisk.toBase64())
                           << QStringLiteral("data:image/jpeg;base64,/9j/4A==");
        const QByteArray expected = writeOrderedJson(ExchangeModels::createBody(whole));

        ExchangeBackend backend;
        backend.answer(kExchangesApi, exchangeJson("{'success':true,'exchange_id':9}"));
        const auto created = valueOf(runTask(backend.repository->createExchange(params)));
        QVERIFY(created);
        QCOMPARE(created->exchangeId, std::optional<int>(9));
        const HttpRequest sent = backend.service.last(kExchangesApi);
        QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
        // Sizes come first, so that a failure shows two numbers before the contents are compared.
        QCOMPARE(sent.body.size(), expected.size());
        QVERIFY(sent.body == expected);
    }

    void aPhotoGoneBeforeTheRequestIsWrittenFailsNamedAndSendsNothing()
    {
        QTemporaryDir dir;
        CreateExchangeParams params = sampleCreateParams();
        // The directory exists but the file was never written, and the photo has no bytes to use
        // instead.
        params.photos = {CreateExchangePhoto{QStringLiteral("jpeg"), dir.filePath(QStringLiteral("gone.jpg")), {}}};
        ExchangeBackend backend;
        backend.answer(kExchangesApi, exchangeJson("{'success':true,'exchange_id':9}"));
        // The text names the file without its directory, which is the part the user can recognise.
        QCOMPARE(failureOf(runTask(backend.repository->createExchange(params))),
                 QStringLiteral("Could not read the photo gone.jpg. Pick it again or remove it."));
        // The photo is read before anything goes out, so no half-filled listing reaches the
        // service.
        QVERIFY(backend.service.requestsTo(kExchangesApi).isEmpty());
    }

    // ---- photos

    void photosTravelAsDataUrlsOfTheirEndingsType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("upper-case PNG") << "cover.PNG"
                                        << "png";
        QTest::newRow("webp") << "cover.webp"
                              << "webp";
        QTest::newRow("jpg") << "cover.jpg"
                             << "jpeg";
        // Endings other than png and webp are sent as jpeg here, as is a name without an ending.
        QTest::newRow("heic") << "cover.heic"
                              << "jpeg";
        QTest::newRow("no ending") << "cover"
                                   << "jpeg";
        // Only the last ending counts, so "png" further inside the name does not.
        QTest::newRow("png only inside the name") << "cover.png.bak"
                                                  << "jpeg";
    }
    void photosTravelAsDataUrlsOfTheirEndingsType()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The file holds PNG data under each of the names, so the rows with another type show that
        // the type follows the name and not the content. At 4 by 3 pixels it needs no scaling, and
        // the bytes must travel unchanged.
        const QByteArray bytes = writePicture(path, QSize(4, 3));
        QCOMPARE(exchangePhotoType(path), type);
        const ExchangePreparedPhotos photos = prepareExchangePhotos({path});
        QCOMPARE(preparedPhotoUrls(photos), QStringList{QStringLiteral("data:image/%1;base64,").arg(type) +
                                                        QString::fromLatin1(bytes.toBase64())});
        QCOMPARE(photos.unreadablePath, std::nullopt);
    }

    void anUnreadablePhotoStopsTheConversionAndIsNamed()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("a.jpg"));
        const QByteArray bytes = writePicture(first, QSize(2, 2));
        const QString gone = dir.filePath(QStringLiteral("gone.png"));
        // The readable file stands on both sides of the missing one. A single URL in the result
        // shows that the photo before it is kept and the one after it is no longer prepared.
        const ExchangePreparedPhotos photos = prepareExchangePhotos({first, gone, first});
        QCOMPARE(photos.unreadablePath, std::optional<QString>(gone));
        QCOMPARE(preparedPhotoUrls(photos),
                 QStringList{"data:image/jpeg;base64," + QString::fromLatin1(bytes.toBase64())});
    }

    void aFileThatIsNoPictureIsRefusedAndALargeOneScaledDown()
    {
        QTemporaryDir dir;
        // Named like a photo, but text: refused without being loaded whole.
        const QString text = dir.filePath(QStringLiteral("scan.jpg"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4 MiB of the letter x: the ending promises a photo, the content does not decode as one.
        file.write(QByteArray(4 * 1024 * 1024, 'x'));
        file.close();
        const QString small = dir.filePath(QStringLiteral("small.png"));
        writePicture(small, QSize(8, 8));
        ExchangePreparedPhotos photos = prepareExchangePhotos({small, text});
        // A file that can be read but is no picture is reported in a field of its own, apart from
        // an unreadable one. The good photo before it stays prepared.
        QCOMPARE(photos.notPicturePath, std::optional<QString>(text));
        QCOMPARE(preparedPhotoUrls(photos).size(), 1);

        // Larger than a photo needs: decoded smaller and sent as JPEG.
        const QString large = dir.filePath(QStringLiteral("large.png"));
        writePicture(large, QSize(4000, 3000));
        // Assigning a new result also replaces the refused path of the call before, so the check
        // below speaks of the large picture alone.
        photos = prepareExchangePhotos({large});
        QCOMPARE(photos.notPicturePath, std::nullopt);
        const QStringList urls = preparedPhotoUrls(photos);
        QCOMPARE(urls.size(), 1);
        // The file is called large.png, but once scaled it is encoded anew, and the URL has to
        // name the new type.
        const QString prefix = QStringLiteral("data:image/jpeg;base64,");
        QVERIFY(urls[0].startsWith(prefix));
        // Decodes the URL back into a picture, as its receiver would, to measure what is really
        // sent.
        const QImage sent = QImage::fromData(QByteArray::fromBase64(urls[0].mid(prefix.size()).toLatin1()));
        // The longer side goes from 4000 to 1600, a factor of 0.4, and 3000 * 0.4 is 1200, so the
        // proportions are kept.
        QCOMPARE(sent.size(), QSize(1600, 1200));
    }
};

// A main without a GUI is enough, since QImage, unlike QPixmap, works without a GUI application.
KIRU_TEST_GUILESS_MAIN(TestExchangeData)
#include "tst_exchange_data.moc"
