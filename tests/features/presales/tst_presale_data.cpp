/*
 * Checks the presale data layer from JSON to result: first how entities are read from incomplete
 * or oddly typed objects, then how the repository turns the service's replies into values or
 * failures. The entity tests call fromJson directly. The others build a PresaleBackend, give it a
 * reply for an action, run one repository call to its end, and compare both the outcome and the
 * last request received. valueOf and failureOf unpack the outcome, so a call that ends on the
 * wrong side fails the comparison. Replies have to be set before the call that needs them.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <cmath>
#include <limits>

#include "core/network/api_client.h"
#include "features/presales/data/datasources/presale_remote_data_source.h"
#include "features/presales/data/repositories/presale_repository_impl.h"
#include "presale_outcome.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The presale actions share this one path and differ in the "action" query value, so the fake
// service picks its reply by that value.
const QString kPresaleApi = QStringLiteral("/api/presale-api.php");

// JSON written with single quotes, so it reads in the source.
QJsonObject J(const char *text)
{
    // Each single quote is replaced, so a text here cannot contain an apostrophe. Text that does
    // not parse gives an empty object and no error, which a test would see as a reply without
    // fields.
    return QJsonDocument::fromJson(QByteArray(text).replace('\'', '"')).object();
}

// The presale data layer wired to a fake web service.
struct PresaleBackend {
    // Members are built in the order of their declaration, not of this list: the service has to
    // stand before the client, which needs its address, and each further layer takes the one
    // before it.
    PresaleBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<PresaleRemoteDataSourceImpl>(api)),
          repository(std::make_shared<PresaleRepositoryImpl>(source))
    {
    }

    // Every action answers with the reply given for it.
    void answer(const QString &action, const QJsonObject &reply)
    {
        // A second reply for the same action replaces the first, which lets one test go through
        // several replies. An action without a reply is answered with an empty object.
        replies.insert(action, reply);
        // The handler looks the reply up when a request arrives, so later changes to the map take
        // effect. It holds a pointer to this object, which therefore must stay where it was built.
        service.on(kPresaleApi, [this](const HttpRequest &request) {
            return HttpReply::json(replies.value(request.queryValue(QStringLiteral("action"))));
        });
    }

    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<PresaleRemoteDataSourceImpl> source;
    std::shared_ptr<PresaleRepositoryImpl> repository;
    QHash<QString, QJsonObject> replies;
};

} // namespace

// No state is shared between the tests: entities are read anew, and each test of the service
// client makes its own backend, so the last request seen is one that the same test sent.
class TestPresaleData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- entities
    void minimalPresaleWithTextNumbers()
    {
        // The numbers come as text and under the short names "title" and "price", yet are read as
        // 12 and 150.0. What is missing falls back to draft, zero, false or an empty optional.
        const PresaleEntity presale = PresaleEntity::fromJson(J("{'presale_id':'12','title':'A','price':'150'}"));
        QCOMPARE(presale.presaleId, 12);
        QCOMPARE(presale.bookTitle, QStringLiteral("A"));
        QCOMPARE(presale.presalePrice, 150.0);
        QCOMPARE(presale.status, QStringLiteral("draft"));
        QVERIFY(presale.isDraft() && !presale.isActive());
        QCOMPARE(presale.currentOrders, 0);
        QCOMPARE(presale.ordersCount, 0);
        QCOMPARE(presale.lockedFunds, 0.0);
        QVERIFY(!presale.maxOrders && !presale.regularPrice && !presale.coverUrl && !presale.authorName);
        QVERIFY(!presale.publicationStarted && !presale.advancePaymentPaid && !presale.fullPaymentRequested);
    }

    void presaleFieldsFallBack_data()
    {
        // An invalid QVariant stands for an empty optional, so a row can tell "no value" from a
        // value of 0.
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<double>("price");
        QTest::addColumn<QVariant>("regular");
        QTest::addColumn<QVariant>("maxOrders");
        QTest::newRow("presale_price wins")
            << J("{'presale_price':200,'price':150}") << 200.0 << QVariant() << QVariant();
        // A null counts as missing, so the reader goes on to "price" and turns the text '150' into
        // 150.0.
        QTest::newRow("null presale_price")
            << J("{'presale_price':null,'price':'150'}") << 150.0 << QVariant() << QVariant();
        // An optional price that is empty or no number becomes "none" and not 0, which would look
        // like a real price of nothing.
        QTest::newRow("regular empty") << J("{'regular_price':''}") << 0.0 << QVariant() << QVariant();
        QTest::newRow("regular n/a") << J("{'regular_price':'n/a'}") << 0.0 << QVariant() << QVariant();
        QTest::newRow("regular text") << J("{'regular_price':'99.5'}") << 0.0 << QVariant(99.5) << QVariant();
        QTest::newRow("max orders absent") << J("{}") << 0.0 << QVariant() << QVariant();
        QTest::newRow("max orders no number") << J("{'max_orders':'many'}") << 0.0 << QVariant() << QVariant();
        // A limit of 0 is kept as 0, unlike an absent or unreadable one, which gives no limit
        // value at all.
        QTest::newRow("max orders 0") << J("{'max_orders':0}") << 0.0 << QVariant() << QVariant(0);
    }
    void presaleFieldsFallBack()
    {
        QFETCH(QJsonObject, json);
        QFETCH(double, price);
        QFETCH(QVariant, regular);
        QFETCH(QVariant, maxOrders);
        const PresaleEntity presale = PresaleEntity::fromJson(json);
        QCOMPARE(presale.presalePrice, price);
        QCOMPARE(presale.regularPrice.has_value(), regular.isValid());
        // A failed QCOMPARE returns from the test, so the optional is read only when the line
        // above has shown that it holds a value.
        if (regular.isValid())
            QCOMPARE(*presale.regularPrice, regular.toDouble());
        QCOMPARE(presale.maxOrders.has_value(), maxOrders.isValid());
        if (maxOrders.isValid())
            QCOMPARE(*presale.maxOrders, maxOrders.toInt());
    }

    void flagReader_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("set");
        // Set are the boolean true, the text "true" in capitals, the text "1" and the number 2.
        // Text is matched whole: "yes" is not accepted, and " true" fails because blanks are not
        // trimmed.
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("text TRUE") << QJsonValue("TRUE") << true;
        QTest::newRow("text 1") << QJsonValue("1") << true;
        QTest::newRow("number 2") << QJsonValue(2) << true;
        QTest::newRow("text yes") << QJsonValue("yes") << false;
        QTest::newRow("leading blank") << QJsonValue(" true") << false;
        QTest::newRow("text 0") << QJsonValue("0") << false;
        QTest::newRow("number 0") << QJsonValue(0) << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void flagReader()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, set);
        QCOMPARE(presaleFlag(value), set);
        QJsonObject json;
        // An undefined value stands for a missing key, so that row leaves the object empty. The
        // flag is thus checked twice, through the reader itself and through an entity that uses
        // it.
        if (!value.isUndefined())
            json.insert(QStringLiteral("publication_started"), value);
        QCOMPARE(PresaleEntity::fromJson(json).publicationStarted, set);
    }

    void payoutLimits_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<double>("advance");
        QTest::addColumn<double>("full");
        // The expected advance is half of the locked funds and the advance already taken together:
        // 1000 / 2 = 500, and (500 + 500) / 2 = 500 once 500 has been paid out. The full payment
        // is what is still locked, 1000 and then 500.
        QTest::newRow("locked only") << J("{'locked_funds':1000}") << 500.0 << 1000.0;
        QTest::newRow("advance taken") << J("{'locked_funds':500,'advance_payment_amount':500}") << 500.0 << 500.0;
        // The two limits treat a negative balance differently: the advance is halved to -50, while
        // the full payment stops at 0.
        QTest::newRow("negative") << J("{'locked_funds':-100}") << -50.0 << 0.0;
    }
    void payoutLimits()
    {
        QFETCH(QJsonObject, json);
        QFETCH(double, advance);
        QFETCH(double, full);
        const PresaleEntity presale = PresaleEntity::fromJson(json);
        QCOMPARE(presale.maxAdvanceAmount(), advance);
        QCOMPARE(presale.maxFullPaymentAmount(), full);
    }

    void coversAndAuthorFlag()
    {
        // A path of blanks counts as no cover, and a null path gives way to "image_url". An order
        // with neither key has no cover.
        QVERIFY(!PresaleEntity::fromJson(J("{'cover_image_path':'   '}")).coverUrl);
        QVERIFY(PresaleEntity::fromJson(J("{'cover_image_path':null,'image_url':'https://x.test/a.jpg'}")).coverUrl);
        QVERIFY(!PresaleOrderEntity::fromJson(J("{}")).coverUrl);
    }

    void orderDefaults()
    {
        const PresaleOrderEntity bare = PresaleOrderEntity::fromJson(J("{'order_id':'7'}"));
        QCOMPARE(bare.orderId, 7);
        // A missing quantity means one copy, but a quantity of 0 that was sent is kept, as the
        // check a few lines below shows.
        QCOMPARE(bare.quantity, 1);
        QCOMPARE(bare.paymentStatus, QStringLiteral("pending"));
        QVERIFY(!bare.isPaid());
        QCOMPARE(bare.unitPrice, 0.0);
        QCOMPARE(PresaleOrderEntity::fromJson(J("{'quantity':0}")).quantity, 0);
        // A price that is no number reads as 0.0 here, since the unit price of an order is a plain
        // number with no "none" state.
        QCOMPARE(PresaleOrderEntity::fromJson(J("{'unit_price':'cheap'}")).unitPrice, 0.0);
        const PresaleOrderEntity paid = PresaleOrderEntity::fromJson(
            J("{'payment_status':'paid','total_amount':'900.5','refund_requested':'TRUE','title':'Tej'}"));
        QVERIFY(paid.isPaid() && paid.refundRequested);
        QCOMPARE(paid.totalAmount, 900.5);
        QCOMPARE(paid.bookTitle, std::optional<QString>(QStringLiteral("Tej")));
    }

    // ---- the service client
    void acceptTermsConfirms_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("text");
        // The confirmation is taken from "message", then from "error", and last from a fixed text,
        // so a success has something to show even when the service says nothing.
        QTest::newRow("no message") << J("{'success':true}") << "Terms accepted";
        QTest::newRow("message") << J("{'success':true,'message':'Welcome'}") << "Welcome";
        QTest::newRow("error only") << J("{'success':true,'error':'Already'}") << "Already";
    }
    void acceptTermsConfirms()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, text);
        PresaleBackend backend;
        backend.answer(QStringLiteral("accept_terms"), reply);
        const auto outcome = runTask(backend.repository->acceptTerms(QStringLiteral("buyer")));
        // A failed call gives an empty optional, which never equals the expected text, so no
        // separate check for success is needed.
        QCOMPARE(valueOf(outcome), std::optional<QString>(text));
        const HttpRequest sent = backend.service.last(kPresaleApi);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.json(), J("{'type':'buyer'}"));
    }

    void refusalsKeepTheirCode_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        // Success must be the JSON boolean: the text 'true' is a refusal, even though the flag
        // reader above would accept it. The message is then chosen as for a success, with a fixed
        // text of its own for this call.
        QTest::newRow("text true with a code")
            << J("{'success':'true','code':'author_registration_required','message':'Register first'}")
            << "Register first"
            << "author_registration_required";
        // An empty code counts as no code, so this refusal is an ordinary failure and not one that
        // the app can act on by code.
        QTest::newRow("text true, empty code") << J("{'success':'true','code':'','message':'No'}") << "No"
                                               << "";
        QTest::newRow("error text, no code") << J("{'success':false,'error':'Closed'}") << "Closed"
                                             << "";
        QTest::newRow("nothing said") << J("{'success':false}") << "Failed to check author status"
                                      << "";
    }
    void refusalsKeepTheirCode()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        QFETCH(QString, code);
        PresaleBackend backend;
        backend.answer(QStringLiteral("author_status"), reply);
        const auto outcome = runTask(backend.repository->getAuthorStatus());
        QVERIFY(outcome.finished && outcome.value->isLeft());
        const PresaleFailure &failure = outcome.value->left();
        QCOMPARE(failure.message, message);
        QCOMPARE(failure.code, code);
        // A failure is of the special kind exactly when it carries a code, so callers can ask for
        // the kind before they use the code.
        QCOMPARE(PresaleActionFailure::isOne(failure), !code.isEmpty());
    }

    void detailNeedsAnItemObject()
    {
        PresaleBackend backend;
        // The item is a list with a fitting presale inside, yet it is not unpacked: anything but
        // an object is reported as not found, even with success true.
        backend.answer(QStringLiteral("presale_detail"), J("{'success':true,'item':[{'presale_id':3}]}"));
        const auto list = runTask(backend.repository->getPresaleDetail(3));
        QCOMPARE(failureOf(list), QStringLiteral("Presale not found"));
        QCOMPARE(backend.service.last(kPresaleApi).queryValue(QStringLiteral("id")), QStringLiteral("3"));

        backend.answer(QStringLiteral("presale_detail"), J("{'success':true,'item':{'presale_id':3,'title':'X'}}"));
        const std::optional<PresaleEntity> presale = valueOf(runTask(backend.repository->getPresaleDetail(3)));
        QVERIFY(presale);
        QCOMPARE(presale->bookTitle, QStringLiteral("X"));
    }

    void authorOrdersReadOnlyObjects()
    {
        PresaleBackend backend;
        backend.answer(QStringLiteral("presale_orders_for_author"), J("{'success':true}"));
        // A reply without "items" is an empty list and not a failure.
        QCOMPARE(valueOf(runTask(backend.repository->getPresaleOrdersForAuthor(4)))->size(), 0);
        // The bare 5 is skipped and the order beside it is kept, so one odd entry does not cost
        // the author the whole list.
        backend.answer(QStringLiteral("presale_orders_for_author"), J("{'success':true,'items':[5,{'order_id':9}]}"));
        const auto orders = valueOf(runTask(backend.repository->getPresaleOrdersForAuthor(4)));
        QVERIFY(orders);
        QCOMPARE(orders->size(), 1);
        QCOMPARE(orders->first().orderId, 9);
    }

    void placeOrderNeedsANewId_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("failure");
        // Success alone is not enough: without an order number above 0 there is nothing to pay for
        // later, so the call fails. A message from the service, such as "Queued", takes the place
        // of the fixed text, and an id sent as the text '41' is accepted.
        QTest::newRow("id 0") << J("{'success':true,'order_id':0}") << "Missing order_id in response";
        QTest::newRow("no id") << J("{'success':true}") << "Missing order_id in response";
        QTest::newRow("no id, a message") << J("{'success':true,'message':'Queued'}") << "Queued";
        QTest::newRow("id") << J("{'success':true,'order_id':'41'}") << "<no failure>";
    }
    void placeOrderNeedsANewId()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, failure);
        PresaleBackend backend;
        backend.answer(QStringLiteral("place_order"), reply);
        const auto outcome = runTask(backend.repository->placeOrder(
            {3, 2, QStringLiteral("Abebe"), QStringLiteral("0911223344"), QStringLiteral("Bole")}));
        QCOMPARE(failureOf(outcome), failure);
        // The body keeps the service's order of fields.
        const HttpRequest sent = backend.service.last(kPresaleApi);
        // The raw bytes are compared because two JSON objects are equal whatever the order of
        // their keys, so comparing parsed objects would miss a change of order.
        QCOMPARE(sent.body, QByteArray("{\"presale_id\":3,\"quantity\":2,\"shipping_name\":\"Abebe\","
                                       "\"shipping_phone\":\"0911223344\",\"shipping_address\":\"Bole\"}"));
    }

    void paymentOutcomes_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("insufficient");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("balance"); // NaN: none
        QTest::addColumn<double>("required");
        // A column of doubles cannot be left empty, so NaN marks a missing figure. NaN is not
        // equal even to itself, which is why the test asks std::isnan and does not compare.
        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("paid") << J("{'success':true}") << true << false << "Payment successful" << none << none;
        // A refused payment is a value and not a failure, so the figures can reach the caller. The
        // code marks the wallet as short, and the text '40' is read as 40.0.
        QTest::newRow("short") << J("{'success':false,'code':'insufficient_balance','balance':'40','required':100}")
                               << false << true << "Insufficient wallet balance" << 40.0 << 100.0;
        QTest::newRow("short, no figures") << J("{'success':false,'code':'insufficient_balance','message':'Top up'}")
                                           << false << true << "Top up" << none << none;
        QTest::newRow("other code") << J("{'success':false,'code':'already_paid','message':'Paid before'}") << false
                                    << false << "Paid before" << none << none;
        // The number 1 is not the boolean true, so this payment counts as refused, with the fixed
        // text for a reply that gives no reason.
        QTest::newRow("nothing said") << J("{'success':1}") << false << false << "Payment failed" << none << none;
    }
    void paymentOutcomes()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, success);
        QFETCH(bool, insufficient);
        QFETCH(QString, message);
        QFETCH(double, balance);
        QFETCH(double, required);
        PresaleBackend backend;
        backend.answer(QStringLiteral("process_payment"), reply);
        const std::optional<PresalePaymentOutcome> outcome = valueOf(runTask(backend.repository->processPayment(8)));
        QVERIFY(outcome);
        QCOMPARE(outcome->success, success);
        QCOMPARE(outcome->insufficientBalance, insufficient);
        QCOMPARE(outcome->message, message);
        QCOMPARE(outcome->balance.has_value(), !std::isnan(balance));
        if (outcome->balance)
            QCOMPARE(*outcome->balance, balance);
        QCOMPARE(outcome->required.has_value(), !std::isnan(required));
        if (outcome->required)
            QCOMPARE(*outcome->required, required);
        QCOMPARE(backend.service.last(kPresaleApi).json(), J("{'order_id':8}"));
    }

    void paymentFailsOnlyWhenUnreadable()
    {
        PresaleBackend backend;
        // The status is 200, so it is the body that makes the call fail: HTML cannot be read as a
        // payment reply. Any refusal in the rows above was readable and gave a value.
        backend.service.on(kPresaleApi,
                           [](const HttpRequest &) { return HttpReply::text("<html>", 200, "text/html"); });
        QVERIFY(runTask(backend.repository->processPayment(8)).value->isLeft());
    }

    void notesGoOnlyWhenGiven_data()
    {
        QTest::addColumn<QVariant>("notes");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("none") << QVariant() << J("{'order_id':5,'refund_type':'other'}");
        // A QVariant with an empty text is valid, so this row passes an optional that holds "",
        // while the row above passes none at all. Both must leave the key out.
        QTest::newRow("empty") << QVariant(QString()) << J("{'order_id':5,'refund_type':'other'}");
        QTest::newRow("text") << QVariant(QStringLiteral("Late"))
                              << J("{'order_id':5,'refund_type':'other','request_notes':'Late'}");
    }
    void notesGoOnlyWhenGiven()
    {
        QFETCH(QVariant, notes);
        QFETCH(QJsonObject, body);
        PresaleBackend backend;
        // Both replies are set in advance because the test makes two different calls. Neither has
        // a message, so each call returns its own fixed confirmation.
        backend.answer(QStringLiteral("request_refund"), J("{'success':true}"));
        backend.answer(QStringLiteral("request_advance_payment"), J("{'success':true}"));
        const std::optional<QString> given = notes.isValid() ? std::optional<QString>(notes.toString()) : std::nullopt;
        QCOMPARE(valueOf(runTask(backend.repository->requestRefund(5, QStringLiteral("other"), given))),
                 std::optional<QString>(QStringLiteral("Refund requested")));
        // Has to be read before the next call, since the service hands out its latest request.
        QCOMPARE(backend.service.last(kPresaleApi).json(), body);
        QCOMPARE(valueOf(runTask(backend.repository->requestAdvancePayment(5, 250, given))),
                 std::optional<QString>(QStringLiteral("Advance payment requested")));
        // The advance request has other fields beside the notes, so here the presence of the notes
        // is compared and not the whole body.
        QCOMPARE(backend.service.last(kPresaleApi).json().contains(QStringLiteral("request_notes")),
                 body.contains(QStringLiteral("request_notes")));
    }

    void createIsJsonOrMultipart()
    {
        PresaleBackend backend;
        backend.answer(QStringLiteral("create_presale"), J("{'success':true,'presale_id':61}"));
        // The two empty optionals are the regular price and the order limit, and the empty text at
        // the end is the cover path. Without a cover there is no file to send, so JSON will do.
        CreatePresaleParams params{QStringLiteral("Tej"),
                                   QStringLiteral("A story"),
                                   QStringLiteral("Fiction"),
                                   QStringLiteral("Amharic"),
                                   QStringLiteral("2027-01-31"),
                                   150.0,
                                   std::nullopt,
                                   std::nullopt,
                                   QString()};
        QCOMPARE(valueOf(runTask(backend.repository->createPresale(params))), std::optional<int>(61));
        HttpRequest sent = backend.service.last(kPresaleApi);
        QVERIFY(!sent.header("content-type").startsWith("multipart/"));
        QVERIFY(!sent.json().contains(QStringLiteral("regular_price")));
        QVERIFY(!sent.json().contains(QStringLiteral("max_orders")));
        // Looks at the raw text because Qt writes a whole double as 150; once parsed, 150 and
        // 150.0 could not be told apart.
        QVERIFY(sent.body.contains("\"presale_price\":150.0"));

        QTemporaryFile cover;
        // The temporary file gets its name when it is opened, so this must come before fileName
        // below.
        QVERIFY(cover.open());
        cover.write("jpeg");
        // The upload reads the file by its path, so the bytes must leave the write buffer first.
        // The file is removed when the object goes, at the end of the test, after the upload is
        // done.
        cover.flush();
        params.coverImagePath = cover.fileName();
        // Changed together with the cover to show that a number becomes the text "30" in a
        // multipart field, while the regular price stays unset.
        params.maxOrders = 30;
        QCOMPARE(valueOf(runTask(backend.repository->createPresale(params))), std::optional<int>(61));
        sent = backend.service.last(kPresaleApi);
        QVERIFY(sent.header("content-type").startsWith("multipart/"));
        QCOMPARE(sent.queryValue(QStringLiteral("action")), QStringLiteral("create_presale"));
        QCOMPARE(sent.field(QStringLiteral("max_orders")), QStringLiteral("30"));
        QVERIFY(sent.field(QStringLiteral("regular_price")).isEmpty());
    }
};

// The generated .moc file below must follow the class definition, as its code refers to the test
// slots declared there.
KIRU_TEST_MAIN(TestPresaleData)
#include "tst_presale_data.moc"
