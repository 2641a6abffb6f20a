/*
 * Checks how rental data travels between the backend's JSON and the app's entities, in both
 * directions. Canned replies are registered on a fake service, a repository call is run to its
 * end, and the test then looks at the value or failure text and at the last request recorded.
 * Model and cover address tests skip the service and parse a row directly. Replies are mostly
 * written as raw text, so that wrong types, nulls and blanks reach the parser exactly as given.
 * The last test covers the state holder, where the order of sending, closing and replying matters.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "core/constants/app_config.h"
#include "features/rentals/data/models/rental_models.h"
#include "rentals_backend.h"
#include "support/fake_pickers.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Used both to set the app's base address and to build the expected links, so the two cannot drift
// apart.
const QString kRentalsTestBase = QStringLiteral("https://kirubooks.com");

// JSON written with single quotes, so it reads in the source.
QByteArray J(QByteArray text)
{
    // Works on its own copy of the text. Every single quote is replaced, so a value in these rows
    // cannot contain an apostrophe.
    return text.replace('\'', '"');
}

// Text that does not parse gives an empty object and no error, so a typo in a row looks like a row
// without keys.
QJsonObject object(const char *text)
{
    return QJsonDocument::fromJson(J(text)).object();
}

// Sends the bytes as they stand, which lets a test reply with fields of the wrong type.
HttpReply jsonText(const QByteArray &body, int status = 200)
{
    return HttpReply::text(body, status, "application/json");
}

// The blanks around the values are the point: the request test checks which of them are trimmed.
// The values are matched to the members by position, and several are strings, so a swapped order
// would still compile and fill the wrong fields.
RentalRequestParams paddedRequest(const QString &screenshot)
{
    return {7,
            QStringLiteral("  +251 911 22 33  "),
            screenshot,
            QStringLiteral(" TX-9 "),
            QStringLiteral(" bank "),
            QString(),
            QStringLiteral("  ")};
}

// Title and pickup address carry blanks to be trimmed. Condition, language and pickup city are
// left unset, so the tests can see how each kind of body treats missing values.
RentalFormParams offerForm(std::optional<int> id, std::optional<QString> coverPath)
{
    RentalFormParams params;
    params.rentalBookId = id;
    params.title = QStringLiteral(" Oromay ");
    params.authorName = QStringLiteral("Bealu Girma");
    params.category = QStringLiteral("Fiction");
    params.bookValue = 500;
    params.dailyRentalRate = 15;
    params.pickupAddress = QStringLiteral(" Bole ");
    params.stockQuantity = 2;
    params.description = QStringLiteral("Clean copy");
    params.edition = 3;
    params.coverPath = std::move(coverPath);
    return params;
}

} // namespace

class TestRentalsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all other tests. Relative image paths are completed with this base address,
    // so the link checks depend on it being set first.
    void initTestCase() { AppConfig::overrideApiBaseUrl(kRentalsTestBase); }

    // ---- entities

    void listItemsReadLeniently()
    {
        // A row with almost nothing in it still gives an item: the missing id reads as 0 and the
        // other missing values stay empty optionals.
        const RentalListItemEntity bare = RentalListItemModel::fromJson(object("{'title':'Oromay'}"));
        QCOMPARE(bare.rentalBookId, 0);
        QVERIFY(!bare.coverUrl);
        QVERIFY(!bare.dailyRentalRate);
        QVERIFY(!bare.city);

        // Numbers are accepted as text and text as numbers: '12' becomes 12, '12.50' becomes 12.5
        // and 1984 becomes "1984". The blank before Poetry is kept, so category is not trimmed.
        const RentalListItemEntity item = RentalListItemModel::fromJson(
            object("{'rental_book_id':'12','title':1984,'daily_rental_rate':'12.50','category':' Poetry',"
                   "'pickup_city':'   ','location_city':'Adama','cover_url':'uploads/rentals/3.jpg',"
                   "'author_badge':'bookstore'}"));
        QCOMPARE(item.rentalBookId, 12);
        QCOMPARE(item.title, QStringLiteral("1984"));
        QCOMPARE(item.dailyRentalRate, std::optional<double>(12.5));
        QCOMPARE(item.category, std::optional<QString>(QStringLiteral(" Poetry")));
        // The first present key decides, and blanks are no city.
        QVERIFY(!item.city);
        // A path under uploads/ is served through a script: the prefix is dropped and the rest is
        // percent-encoded into the query, so uploads/rentals/3.jpg becomes file=rentals%2F3.jpg.
        QCOMPARE(item.coverUrl, std::optional<QString>(kRentalsTestBase +
                                                       QStringLiteral("/protected_uploads.php?file=rentals%2F3.jpg")));
        QCOMPARE(item.verificationBadge, std::optional<QString>(QStringLiteral("bookstore")));

        // A null key counts as absent, unlike the blank one above, so the city is taken from
        // location_city, with its leading blank.
        const RentalListItemEntity fallback =
            RentalListItemModel::fromJson(object("{'pickup_city':null,'location_city':' Adama'}"));
        QCOMPARE(fallback.city, std::optional<QString>(QStringLiteral(" Adama")));
    }

    void coverKeysAreTakenInOrder_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("cover"); // empty: none
        QTest::newRow("no key") << J("{}") << "";
        QTest::newRow("first present wins")
            << J("{'primary_image':'a.jpg','image_url':'b.jpg'}") << kRentalsTestBase + "/a.jpg";
        QTest::newRow("null falls through")
            << J("{'primary_image':null,'rental_image_path':'r.jpg'}") << kRentalsTestBase + "/r.jpg";
        // A blank is not null, so it ends the search without a cover even though image_path has a
        // usable value.
        QTest::newRow("blank stops the search") << J("{'cover_image':'  ','image_path':'p.jpg'}") << "";
        QTest::newRow("absolute stays") << J("{'image_path':'https://cdn.test/x.png'}") << "https://cdn.test/x.png";
    }
    void coverKeysAreTakenInOrder()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, cover);
        const std::optional<QString> url = rentalCoverUrl(QJsonDocument::fromJson(row).object());
        // No cover is compared as an empty string, since the column cannot hold an empty optional.
        QCOMPARE(url.value_or(QString()), cover);
    }

    // The first two columns are pieces of JSON pasted into the reply. Only a real true makes an
    // owner; the text '1', the number 1 and the text 'true' do not. A status is read only when
    // my_rental is an object, so a list or a plain text gives none, while a numeric status such as
    // 3 is read as "3".
    void detailsReadTheReplyAroundTheOffer_data()
    {
        QTest::addColumn<QByteArray>("isOwner");
        QTest::addColumn<QByteArray>("myRental");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("status"); // "<none>" when null
        QTest::newRow("owner true") << QByteArray("true") << QByteArray("null") << true << "<none>";
        QTest::newRow("owner as text") << QByteArray("'1'") << QByteArray("{'status':'pending'}") << false << "pending";
        QTest::newRow("owner as number") << QByteArray("1") << QByteArray("[{'status':'x'}]") << false << "<none>";
        QTest::newRow("owner 'true'") << QByteArray("'true'") << QByteArray("'active'") << false << "<none>";
        QTest::newRow("status number") << QByteArray("false") << QByteArray("{'status':3}") << false << "3";
    }
    void detailsReadTheReplyAroundTheOffer()
    {
        QFETCH(QByteArray, isOwner);
        QFETCH(QByteArray, myRental);
        QFETCH(bool, owner);
        QFETCH(QString, status);
        RentalsBackend backend;
        // Owner flag, own rental and payment data stand beside the item in the reply, not inside
        // it, yet all end up in one entity.
        const QByteArray reply = J("{'success':true,'is_owner':") + J(isOwner) + J(",'my_rental':") + J(myRental) +
                                 J(",'payment_info':{'bank_name':'CBE'},'item':{'rental_book_id':5,'title':'Emegua',"
                                   "'author_id':'9','pickup_city':'   ','location_city':'Adama',"
                                   "'location_name':'Kebele 4','available_quantity':'2','book_value':'500'}}");
        backend.service.on(kRentalsApi, [reply](const HttpRequest &) { return jsonText(reply); });
        const std::optional<RentalDetailEntity> rental = valueOf(runTask(backend.repository->getRentalDetail(5)));
        QVERIFY(rental);
        QCOMPARE(backend.service.last(kRentalsApi).queryValue("id"), QStringLiteral("5"));
        QCOMPARE(rental->isOwner, owner);
        QCOMPARE(rental->myRentalStatus.value_or(QStringLiteral("<none>")), status);
        QCOMPARE(rental->paymentInfo, std::optional<QJsonObject>(QJsonObject{{"bank_name", "CBE"}}));
        // A detail keeps a blank pickup city (only an absent key falls through).
        QCOMPARE(rental->pickupCity, std::optional<QString>(QStringLiteral("   ")));
        // With no pickup_address in the item, location_name supplies it; in the same way
        // available_quantity supplies the stock. The numbers arrive as text and are converted.
        QCOMPARE(rental->pickupAddress, std::optional<QString>(QStringLiteral("Kebele 4")));
        QCOMPARE(rental->stockQuantity, std::optional<int>(2));
        QCOMPARE(rental->authorId, std::optional<int>(9));
        QCOMPARE(rental->bookValue, std::optional<double>(500));
    }

    // Statuses match exactly, including case. One that is not recognised becomes its own label and
    // sets none of the four flags.
    void transactionsReadAndLabelTheirStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("kind"); // 0 pending, 1 active, 2 returned, 3 rejected, -1 none
        QTest::newRow("pending_approval") << "pending_approval"
                                          << "Pending" << 0;
        QTest::newRow("approved") << "approved"
                                  << "Active" << 1;
        QTest::newRow("APPROVED stays") << "APPROVED"
                                        << "APPROVED" << -1;
        // The label reads the same as for pending_approval, but the transaction does not count as
        // pending: the flags follow the status and not the label.
        QTest::newRow("Pending stays") << "Pending"
                                       << "Pending" << -1;
        QTest::newRow("returned") << "completed"
                                  << "Returned" << 2;
        QTest::newRow("cancelled") << "cancelled"
                                   << "Rejected" << 3;
        QTest::newRow("none") << ""
                              << "" << -1;
    }
    void transactionsReadAndLabelTheirStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(int, kind);
        // The stake is null, so the book value stands in for it: '250' is read as 250.
        QJsonObject row = object("{'stake_amount':null,'book_value':'250','payment_screenshot':'uploads/p.png'}");
        // An empty column leaves the key out altogether, so that row tests a missing status and
        // not a blank one.
        if (!status.isEmpty())
            row.insert("status", status);
        const RentalTransactionEntity transaction = RentalTransactionModel::fromJson(row);
        QCOMPARE(transaction.statusLabel(), label);
        // Comparing each flag with the one expected kind also proves that no two are set together;
        // -1 expects all four to be false.
        QCOMPARE(transaction.isPending(), kind == 0);
        QCOMPARE(transaction.isActive(), kind == 1);
        QCOMPARE(transaction.isReturned(), kind == 2);
        QCOMPARE(transaction.isRejected(), kind == 3);
        QCOMPARE(transaction.stakeAmount, std::optional<double>(250));
        QCOMPARE(transaction.paymentScreenshotUrl,
                 std::optional<QString>(kRentalsTestBase + QStringLiteral("/protected_uploads.php?file=p.png")));
    }

    // ---- the client

    void listRepliesGiveTheirRowsOrText_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("ids"); // "fail: <text>" when the load fails
        // A null items moves on to data, and the search stops there: the books row with id 4 is
        // not added.
        QTest::newRow("items null, data read") << J("{'success':true,'items':null,'data':[{'rental_book_id':3}],"
                                                    "'books':[{'rental_book_id':4}]}")
                                               << "3";
        // Present but not a list: the search ends here, and the load succeeds with no rows instead
        // of trying data.
        QTest::newRow("items of the wrong type")
            << J("{'success':true,'items':'x','data':[{'rental_book_id':3}]}") << "";
        // The 1 and the 'x' are dropped, but an empty object is still a row and reads as id 0.
        QTest::newRow("rows that are no objects dropped")
            << J("{'success':true,'items':[1,{'rental_book_id':8},'x',{}]}") << "8,0";
        // Only a real true counts as success. The text 'true' is a failure, and with no message in
        // the reply the default text is used.
        QTest::newRow("success as text") << J("{'success':'true','items':[]}") << "fail: Failed to load rentals";
        QTest::newRow("message first") << J("{'success':false,'message':'M','error':'E'}") << "fail: M";
        QTest::newRow("then error") << J("{'success':false,'message':null,'error':'E'}") << "fail: E";
        // An empty message is not null, so it does not fall through to the default of this call
        // but gives the general text.
        QTest::newRow("empty message") << J("{'success':false,'message':''}") << "fail: Something went wrong";
    }
    void listRepliesGiveTheirRowsOrText()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, ids);
        RentalsBackend backend;
        backend.service.on(kRentalsApi, [reply](const HttpRequest &) { return jsonText(reply); });
        const auto outcome = runTask(backend.repository->getRentals());
        if (ids.startsWith("fail: ")) {
            // The prefix "fail: " is six characters long, so mid(6) leaves the bare failure text.
            QCOMPARE(failureOf(outcome), ids.mid(6));
        } else {
            const std::optional<QList<RentalListItemEntity>> items = valueOf(outcome);
            QVERIFY(items);
            QStringList read;
            for (const RentalListItemEntity &item : *items)
                read << QString::number(item.rentalBookId);
            QCOMPARE(read.join(','), ids);
        }
        // Loading the list is a plain GET without any query.
        const HttpRequest sent = backend.service.last(kRentalsApi);
        QCOMPARE(sent.method, QByteArray("GET"));
        QVERIFY(sent.query.isEmpty());
    }

    // A successful reply whose item is not an object counts as not found, and its message 'ok' is
    // not used as the error. A refused reply has its own text, so success is judged before the
    // item is looked at.
    void detailWithoutAnOfferObjectIsNotFound_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("item a list") << J("{'success':true,'item':[1,2],'message':'ok'}") << "Rental not found";
        QTest::newRow("neither key") << J("{'success':true}") << "Rental not found";
        QTest::newRow("refused") << J("{'success':false}") << "Failed to load";
    }
    void detailWithoutAnOfferObjectIsNotFound()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        RentalsBackend backend;
        backend.service.on(kRentalsApi, [reply](const HttpRequest &) { return jsonText(reply); });
        QCOMPARE(failureOf(runTask(backend.repository->getRentalDetail(4))), text);
    }

    void aRequestSendsItsFieldsTrimmedWithTheScreenshot()
    {
        RentalsBackend backend;
        Fixtures fixtures;
        backend.service.reply(kRentalsApi, {{"success", true}});
        const QString screenshot = fixtures.image("receipt.png");
        QCOMPARE(valueOf(runTask(backend.repository->requestRental(paddedRequest(screenshot)))),
                 std::optional<QString>(QStringLiteral("Request sent")));
        const HttpRequest sent = backend.service.last(kRentalsApi);
        QCOMPARE(sent.queryValue("action"), QStringLiteral("request"));
        QStringList names;
        for (const MultipartPart &part : sent.parts())
            names << part.name;
        // The order of the parts is checked too. Email and message are sent as empty parts and not
        // left out, although they hold nothing after trimming.
        QCOMPARE(names, (QStringList{"rental_book_id", "contact_phone", "contact_email", "message", "payment_method",
                                     "payment_reference", "payment_screenshot"}));
        QCOMPARE(sent.field("rental_book_id"), QStringLiteral("7"));
        QCOMPARE(sent.field("contact_phone"), QStringLiteral("+251 911 22 33"));
        QCOMPARE(sent.field("contact_email"), QString());
        QCOMPARE(sent.field("message"), QString());
        // The payment method is the one padded value that goes out untrimmed.
        QCOMPARE(sent.field("payment_method"), QStringLiteral(" bank "));
        QCOMPARE(sent.field("payment_reference"), QStringLiteral("TX-9"));
        // The screenshot is the last part, and having content shows that the file itself was read
        // and not just named.
        QVERIFY(!sent.parts().last().content.isEmpty());

        // Replaces the earlier reply for the same address. A refusal without a message falls back
        // to this call's own text.
        backend.service.reply(kRentalsApi, {{"success", false}});
        QCOMPARE(failureOf(runTask(backend.repository->requestRental(paddedRequest(screenshot)))),
                 QStringLiteral("Failed to send request"));
    }

    // A reason is trimmed first and sent only if something is left, so a reason of blanks gives
    // the same body as none.
    void transactionActionsSendTheirBodies_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("approve") << "approve_request"
                                 << "" << J("{'transaction_id':11}");
        QTest::newRow("reject, blank reason") << "reject_request"
                                              << "   " << J("{'transaction_id':11}");
        QTest::newRow("reject, reason trimmed") << "reject_request"
                                                << " Torn " << J("{'transaction_id':11,'reason':'Torn'}");
        QTest::newRow("return") << "return_rental"
                                << "" << J("{'transaction_id':11}");
    }
    void transactionActionsSendTheirBodies()
    {
        QFETCH(QString, action);
        QFETCH(QString, reason);
        QFETCH(QByteArray, body);
        RentalsBackend backend;
        backend.service.reply(kRentalsApi, {{"success", true}});
        // Chooses the call by the row's action. It is a lambda because the same action runs twice,
        // first against a success and then against a refusal.
        const auto run = [&] {
            if (action == QLatin1String("approve_request"))
                return runTask(backend.repository->approveRequest(11));
            if (action == QLatin1String("reject_request"))
                return runTask(backend.repository->rejectRequest(11, reason));
            return runTask(backend.repository->returnRental(11));
        };
        QCOMPARE(valueOf(run()), std::optional<QString>(QStringLiteral("Done")));
        const HttpRequest sent = backend.service.last(kRentalsApi);
        QCOMPARE(sent.queryValue("action"), action);
        // Compared byte for byte, so the order of the keys matters: transaction_id comes before
        // reason.
        QCOMPARE(sent.body, body);

        backend.service.reply(kRentalsApi, {{"success", false}});
        QCOMPARE(failureOf(run()), QStringLiteral("Request failed"));
    }

    void theHubAndTheStatusToggle()
    {
        RentalsBackend backend;
        // Loading the hub and changing a status share one address, so the handler tells them apart
        // by the method.
        backend.service.on(kRentalsApi, [](const HttpRequest &request) {
            if (request.method == "POST")
                return jsonText(J("{'success':true}"));
            // The null books makes the listings come from items. The text under requests is not a
            // list, so renting ends up empty and the hub still loads.
            return jsonText(J("{'success':true,'books':null,'items':[{'rental_book_id':2,'status':'available'}],"
                              "'incoming':[{'transaction_id':4,'status':'pending'}],'requests':'none'}"));
        });
        const std::optional<MyRentalsHub> hub = valueOf(runTask(backend.repository->getMyRentalsHub()));
        QVERIFY(hub);
        QCOMPARE(backend.service.last(kRentalsApi).queryValue("action"), QStringLiteral("mine"));
        QCOMPARE(hub->listings.size(), 1);
        QCOMPARE(hub->listings[0].rentalBookId, 2);
        QCOMPARE(hub->incoming.size(), 1);
        QVERIFY(hub->incoming[0].isPending());
        QVERIFY(hub->renting.isEmpty());

        // This row's outcome is judged only by there being a value; what matters is the request
        // checked below.
        QVERIFY(valueOf(runTask(backend.repository->toggleRentalStatus(2, QStringLiteral("paused")))));
        const HttpRequest sent = backend.service.last(kRentalsApi);
        QCOMPARE(sent.queryValue("action"), QStringLiteral("update_status"));
        QCOMPARE(sent.body, J("{'rental_book_id':2,'status':'paused'}"));
    }

    // An id above 0 makes an update; none, or -1, makes a create. Only a create with a real cover
    // path is sent as multipart.
    void createAndUpdateChooseTheirForm_data()
    {
        QTest::addColumn<int>("id"); // 0: none
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("multipart");
        QTest::newRow("create without cover") << 0 << "" << false;
        // Covers two inputs at once: an id that is set but not positive, and a cover path that is
        // set but empty. Both are treated as absent.
        QTest::newRow("create with an empty path") << -1 << "<empty>" << false;
        QTest::newRow("create with a cover") << 0 << "cover" << true;
        QTest::newRow("update with a cover sends JSON") << 7 << "cover" << false;
    }
    void createAndUpdateChooseTheirForm()
    {
        QFETCH(int, id);
        QFETCH(QString, cover);
        QFETCH(bool, multipart);
        RentalsBackend backend;
        Fixtures fixtures;
        // The id comes as text and must be read as the number 41. It is also the result for the
        // update of 7, so an id in the reply wins over the one sent.
        backend.service.reply(kRentalsApi, {{"success", true}, {"rental_book_id", "41"}});
        std::optional<QString> coverPath;
        if (cover == QLatin1String("cover"))
            coverPath = fixtures.image("cover.png");
        else if (cover == QLatin1String("<empty>"))
            coverPath = QString();
        const std::optional<int> sentId = id == 0 ? std::nullopt : std::optional<int>(id);
        QCOMPARE(valueOf(runTask(backend.repository->createOrUpdateRental(offerForm(sentId, coverPath)))),
                 std::optional<int>(41));
        const HttpRequest sent = backend.service.last(kRentalsApi);
        const bool update = id > 0;
        QCOMPARE(sent.queryValue("action"), update ? QStringLiteral("update") : QStringLiteral("create"));
        if (multipart) {
            QStringList names;
            for (const MultipartPart &part : sent.parts())
                names << part.name;
            // The unset condition, language and pickup city have no part at all here, while the
            // JSON body below sends them as null. The stock quantity is sent under two names.
            QCOMPARE(names, (QStringList{"action", "title", "author_name", "category", "book_value",
                                         "daily_rental_rate", "pickup_address", "stock_quantity", "available_quantity",
                                         "description", "edition", "cover_image"}));
            QCOMPARE(sent.field("book_value"), QStringLiteral("500.0"));
            QCOMPARE(sent.field("title"), QStringLiteral("Oromay"));
            return;
        }
        // The bytes are compared, so key order and number format count: whole amounts keep their
        // decimal, as in 500.0, and quantities stay integers. An update differs only in its action
        // and the id that follows it.
        const QByteArray head = update ? J("{'action':'update','rental_book_id':7,") : J("{'action':'create',");
        QCOMPARE(sent.body, head + J("'title':'Oromay','author_name':'Bealu Girma','category':'Fiction',"
                                     "'condition':null,'language':null,'book_value':500.0,"
                                     "'daily_rental_rate':15.0,'pickup_city':null,'pickup_address':'Bole',"
                                     "'stock_quantity':2,'available_quantity':2,'description':'Clean copy',"
                                     "'edition':3}"));
    }

    // A create needs the id from the reply, so success without one is a failure, reported with the
    // reply's own text if it has any. An update already knows its id and returns that, here 7.
    void aSavedOfferNeedsAnId_data()
    {
        QTest::addColumn<int>("id"); // 0: a create
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome"); // a number, or the failure
        QTest::newRow("create without id") << 0 << J("{'success':true}") << "Missing rental_book_id in response";
        QTest::newRow("create without id, own text") << 0 << J("{'success':true,'error':'Saved?'}") << "Saved?";
        QTest::newRow("update without id") << 7 << J("{'success':true}") << "7";
        QTest::newRow("refused") << 7 << J("{'success':false}") << "Failed to save rental";
    }
    void aSavedOfferNeedsAnId()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        RentalsBackend backend;
        backend.service.on(kRentalsApi, [reply](const HttpRequest &) { return jsonText(reply); });
        const auto result = runTask(
            backend.repository->createOrUpdateRental(offerForm(id ? std::optional<int>(id) : std::nullopt, {})));
        bool isNumber = false;
        // toInt() sets the flag only if the whole text is a number, so "7" is an expected id and
        // any other text an expected failure.
        const int expected = outcome.toInt(&isNumber);
        if (isNumber)
            QCOMPARE(valueOf(result), std::optional<int>(expected));
        else
            QCOMPARE(failureOf(result), outcome);
    }

    // ---- the detail's state holder

    void aClosedHolderEndsTheWaitForARequest()
    {
        RentalsBackend backend;
        Fixtures fixtures;
        HttpReply slow = HttpReply::json({{"success", true}});
        // The delay keeps the reply outstanding while the test checks the requesting state and
        // closes the holder.
        slow.delayMs = 300;
        backend.service.on(kRentalsApi, [slow](const HttpRequest &) { return slow; });
        const std::shared_ptr<RentalDetailBloc> bloc = backend.detailBloc();
        // Shared between test and coroutine: if a check fails and the test returns early, the
        // coroutine still has a valid place to write to.
        struct Wait {
            bool ended = false;
            std::optional<QString> outcome;
        };
        const auto wait = std::make_shared<Wait>();
        // Everything is passed as a parameter, because parameters are copied into the coroutine's
        // frame. Captures would live in the lambda object, which is gone at the end of this
        // statement while the coroutine is still suspended.
        [](std::shared_ptr<RentalDetailBloc> holder, RentalRequestParams params,
           std::shared_ptr<Wait> into) -> QCoro::Task<> {
            into->outcome = co_await holder->submitRequest(std::move(params));
            into->ended = true;
        }(bloc, paddedRequest(fixtures.image("r.png")), wait);
        // The request must have reached the service before the holder is closed, or the test would
        // not cover a wait in progress.
        QVERIFY(backend.service.waitForRequests(kRentalsApi));
        QCOMPARE(bloc->state().status, RentalDetailStatus::requesting);
        QVERIFY(!wait->ended);
        bloc->close();
        // Closing alone must end the wait, with the fixed closing text as its outcome.
        QTRY_VERIFY(wait->ended);
        QCOMPARE(wait->outcome, std::optional<QString>(QString::fromLatin1(RentalDetailBloc::kClosedRequestText)));
        // A closed holder sends nothing more.
        QCOMPARE(runTask(bloc->submitRequest(paddedRequest(fixtures.image("r.png")))).value,
                 std::optional<std::optional<QString>>(QString::fromLatin1(RentalDetailBloc::kClosedRequestText)));
        // Waits for the delayed reply to the first request, so that it arrives at a holder already
        // closed. The count of 1 then shows that the second submit sent nothing.
        QTRY_COMPARE(backend.service.answeredCount(kRentalsApi), 1);
        QCOMPARE(backend.service.requestCount(kRentalsApi), 1);
    }
};

KIRU_TEST_MAIN(TestRentalsData)
#include "tst_rentals_data.moc"
