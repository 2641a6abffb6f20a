/*
 * Drives the delivery repository against a scripted HTTP service and checks both directions: what
 * it makes of the server's replies, and which requests it sends. Each test body builds its own
 * DeliveryBackend, sets the answer for kDeliveryApi, runs repository calls to their end with
 * runTask, then reads the outcome through valueOf or failureOf and the recorded request through
 * service.last. The answer has to be in place before the call runs. Two table-driven tests pair
 * replies with the text a user would get; the others look closely at parsing, at request bodies
 * and at a refused token.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "delivery_backend.h"
#include "features/delivery/data/models/delivery_enquiry_model.h"
#include "support/fake_pickers.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// JSON written with single quotes, so it reads in the source.
QByteArray J(const char *text)
{
    // The swap is made byte by byte without escaping, so J("{'a':1}") gives {"a":1}, and a text
    // passed here cannot hold an apostrophe of its own.
    return QByteArray(text).replace('\'', '"');
}

// Takes raw bytes rather than a JSON object, so a test can serve a broken body, such as the HTML
// row below, that still claims to be JSON.
HttpReply jsonText(const QByteArray &body, int status = 200)
{
    return HttpReply::text(body, status, "application/json");
}

// The values are matched to the parameters by position, so their order must follow the struct. One
// book has an author id and a price and the other has neither, which lets
// theRequestsCarryEveryKeyInOrder see author_id both as 3 and as null, and see that price and
// availability stay out of the request.
SubmitDeliveryEnquiryParams twoBookEnquiry()
{
    return {QStringLiteral("Sample Reader"),
            QStringLiteral("+251 911 223 344"),
            QStringLiteral("reader@kirubooks.test"),
            QStringLiteral("local"),
            std::nullopt,
            QStringLiteral("Addis Ababa"),
            QStringLiteral("Bole 03"),
            std::nullopt,
            std::nullopt,
            {DeliveryEnquiryBookEntity{QStringLiteral("Oromay"), QStringLiteral("Bealu Girma"), 3, 120.0,
                                       QStringLiteral("available")},
             DeliveryEnquiryBookEntity{QStringLiteral("Dertogada"), QStringLiteral("Yismake Worku"), std::nullopt,
                                       std::nullopt, QStringLiteral("available")}}};
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data adds. The slots
// share no state, so they can run in any order or alone.
class TestDeliveryData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the list

    void listRepliesGiveTheListOrTheirText_data()
    {
        // Rows stream their values in the order of these columns, and QFETCH finds them by name
        // and type, so a renamed or retyped column has to change in both slots.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("enquiries"); // -1: the load fails
        QTest::addColumn<QString>("message");
        // Status 200 is not enough, and neither is the number 1: success has to be the JSON value
        // true.
        QTest::newRow("success 1 without error")
            << J("{'success':1,'enquiries':[]}") << 200 << -1 << "Failed to load delivery enquiries";
        QTest::newRow("success 1 with error")
            << J("{'success':1,'error':'Account on hold'}") << 200 << -1 << "Account on hold";
        // For the list, a message without an error is not shown; the user gets the fixed text
        // instead. The 503 row below differs, since there the server's message does come through.
        QTest::newRow("failure with only message")
            << J("{'success':false,'message':'Not for lists'}") << 400 << -1 << "Failed to load delivery enquiries";
        // An error of null counts as no error at all, so it must not turn into an empty text.
        QTest::newRow("error null, message set")
            << J("{'success':false,'error':null,'message':'x'}") << 200 << -1 << "Failed to load delivery enquiries";
        QTest::newRow("no JSON object") << QByteArray("<html>busy</html>") << 200 << -1
                                        << "Failed to load delivery enquiries";
        QTest::newRow("a 500 reply: the mapper's text")
            << J("{'success':false,'message':'Service unavailable'}") << 503 << -1 << "Service unavailable";
        // One malformed entry fails the whole load with a text of its own, rather than being
        // dropped while the rest is shown. The next two rows hold the same rule for a book and for
        // an enquiry.
        QTest::newRow("books of the wrong type")
            << J("{'success':true,'enquiries':[{'enquiry_id':1,'books':'Oromay'}]}") << 200 << -1
            << "Unexpected response from server";
        QTest::newRow("a book that is no object")
            << J("{'success':true,'enquiries':[{'enquiry_id':1,'books':['Oromay']}]}") << 200 << -1
            << "Unexpected response from server";
        QTest::newRow("an enquiry that is no object")
            << J("{'success':true,'enquiries':[7]}") << 200 << -1 << "Unexpected response from server";
        // Here the container itself has the wrong type, and that reads as an empty list, as does a
        // missing key, not as a failure.
        QTest::newRow("enquiries not a list") << J("{'success':true,'enquiries':{'a':1}}") << 200 << 0 << "";
        QTest::newRow("nothing but success") << J("{'success':true}") << 200 << 0 << "";
        // The 2 counts enquiries, not books: null books and missing books both leave a usable
        // enquiry.
        QTest::newRow("books null") << J("{'success':true,'enquiries':[{'books':null},{}]}") << 200 << 2 << "";
    }
    void listRepliesGiveTheListOrTheirText()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(int, enquiries);
        QFETCH(QString, message);
        DeliveryBackend backend;
        // Reply and status are captured by value, so the handler keeps its own copies for as long
        // as the service holds it.
        backend.service.on(kDeliveryApi, [reply, status](const HttpRequest &) { return jsonText(reply, status); });
        const auto outcome = runTask(backend.repository->getMyDeliveryEnquiries());
        if (enquiries < 0) {
            QCOMPARE(failureOf(outcome), message);
        } else {
            const std::optional<DeliveryEnquiriesResult> result = valueOf(outcome);
            // QVERIFY leaves the test when there is no value, so the lines after it can
            // dereference the result.
            QVERIFY(result);
            QCOMPARE(result->enquiries.size(), enquiries);
            // No row carries payment_info, so it has to stay without a value rather than become an
            // empty object.
            QVERIFY(!result->paymentInfo);
        }
        // A plain GET without a query.
        QCOMPARE(backend.service.last(kDeliveryApi).method, QByteArray("GET"));
        QVERIFY(backend.service.last(kDeliveryApi).query.isEmpty());
    }

    // Feeds the parser numbers written as text, nulls, missing keys and an id that is no number,
    // all of which must load. Text that holds a number is converted, so '17' gives the id 17 and
    // '120.5' the price 120.5.
    void enquiriesReadLeniently()
    {
        DeliveryBackend backend;
        backend.service.on(kDeliveryApi, [](const HttpRequest &) {
            return jsonText(J("{'success':true,'payment_info':{'bank_name':'CBE'},'enquiries':["
                              "{'enquiry_id':'17','city':'Adama','quoted_price':'450','shipping_fee':null,"
                              "'country':'','books':[{'book_title':'Oromay','author_name':'Bealu','author_id':'5',"
                              "'quoted_price':'120.5'},{'book_title':1984,'availability':'not_available'}]},"
                              "{'enquiry_id':'x','status':'QUOTED','currency':'USD','destination_type':'abroad',"
                              "'created_at':'2026-12-01 10:00:00'}]}"));
        });
        const std::optional<DeliveryEnquiriesResult> result =
            valueOf(runTask(backend.repository->getMyDeliveryEnquiries()));
        QVERIFY(result);
        QCOMPARE(result->paymentInfo, std::optional<QJsonObject>(QJsonObject{{"bank_name", "CBE"}}));
        QCOMPARE(result->enquiries.size(), 2);

        // Without status, currency or destination: pending, birr, local.
        const DeliveryEnquiryEntity &first = result->enquiries[0];
        QCOMPARE(first.enquiryId, 17);
        QCOMPARE(first.status, QStringLiteral("pending"));
        QCOMPARE(first.currency, QStringLiteral("ETB"));
        QCOMPARE(first.destinationType, QStringLiteral("local"));
        // An empty string stays a present value, while the missing postal_code on the next line
        // has none.
        QCOMPARE(first.country, std::optional<QString>(QString()));
        QVERIFY(!first.postalCode);
        QCOMPARE(first.quotedPrice, std::optional<double>(450));
        QVERIFY(!first.shippingFee);
        // The null shipping fee counts as nothing in the sum: 450 + 0 = 450.
        QCOMPARE(first.totalWithDelivery(), 450.0);
        QCOMPARE(first.books.size(), 2);
        QCOMPARE(first.books[0].authorId, std::optional<int>(5));
        QCOMPARE(first.books[0].quotedPrice, std::optional<double>(120.5));
        QCOMPARE(first.books[0].availability, QStringLiteral("available"));
        QVERIFY(!first.books[0].isUnavailable());
        // The title came as the JSON number 1984 and is turned into text instead of failing the
        // load.
        QCOMPARE(first.books[1].bookTitle, QStringLiteral("1984"));
        QVERIFY(!first.books[1].authorId);
        QVERIFY(first.books[1].isUnavailable());

        const DeliveryEnquiryEntity &second = result->enquiries[1];
        // The id 'x' cannot be read as a number and falls back to 0; the enquiry itself is kept.
        QCOMPARE(second.enquiryId, 0);
        // The reply has the status in capitals, so isQuoted must not depend on case.
        QVERIFY(second.isQuoted());
        QCOMPARE(second.currency, QStringLiteral("USD"));
        QCOMPARE(second.destinationType, QStringLiteral("abroad"));
        QVERIFY(second.books.isEmpty());
    }

    // ---- the actions

    void actionRepliesGiveTheirText_data()
    {
        QTest::addColumn<QString>("action"); // submit, proof, decline
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("text");
        const QList<std::array<QString, 3>> actions{
            {"submit", "Delivery enquiry submitted successfully.", "Failed to submit delivery enquiry"},
            {"proof", "Payment proof submitted for review.", "Failed to submit payment proof"},
            {"decline", "Quote offer declined.", "Failed to decline quote"}};
        // Six rows for each of the three actions make 18, so all three must follow the same rules
        // and differ only in their default texts.
        for (const auto &[action, done, failed] : actions) {
            const QByteArray name = action.toLatin1();
            // Unlike the list, an action does show the server's message when there is no error.
            QTest::newRow((name + ": only message").constData())
                << action << J("{'success':false,'message':'Try later'}") << false << "Try later";
            QTest::newRow((name + ": error wins").constData())
                << action << J("{'success':false,'error':'E','message':'M'}") << false << "E";
            // The text 'true' is not the value true, so this is a failure, and with neither error
            // nor message the default text is used.
            QTest::newRow((name + ": nothing").constData()) << action << J("{'success':'true'}") << false << failed;
            QTest::newRow((name + ": no object").constData()) << action << QByteArray("[1]") << false << failed;
            QTest::newRow((name + ": done, own text").constData())
                << action << J("{'success':true,'message':'Thanks'}") << true << "Thanks";
            QTest::newRow((name + ": done, default").constData()) << action << J("{'success':true}") << true << done;
        }
    }
    void actionRepliesGiveTheirText()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, reply);
        QFETCH(bool, succeeds);
        QFETCH(QString, text);
        DeliveryBackend backend;
        Fixtures fixtures;
        // The status is 400 for the succeeding rows too, so the success flag in the body has to
        // decide the outcome, not the status.
        backend.service.on(kDeliveryApi, [reply](const HttpRequest &) { return jsonText(reply, 400); });
        Outcome<Result<QString>> outcome;
        if (action == QLatin1String("submit")) {
            outcome = runTask(backend.repository->submitDeliveryEnquiry(twoBookEnquiry()));
        } else if (action == QLatin1String("proof")) {
            outcome = runTask(backend.repository->submitDeliveryPaymentProof(
                {5, QStringLiteral("bank"), QStringLiteral("REF-1"), fixtures.image("receipt.png"), QString()}));
        } else {
            // Any action other than submit and proof ends up here, so a new action in the table
            // needs its own branch.
            outcome = runTask(backend.repository->rejectDeliveryQuote(5, std::nullopt));
        }
        if (succeeds)
            QCOMPARE(valueOf(outcome), std::optional<QString>(text));
        else
            QCOMPARE(failureOf(outcome), text);
    }

    // Compares the JSON bodies as bytes, so key order, spacing and explicit nulls all count.
    // Comparing parsed objects would hide the order, since QJsonObject keeps its keys sorted.
    void theRequestsCarryEveryKeyInOrder()
    {
        DeliveryBackend backend;
        Fixtures fixtures;
        // This one reply serves all four calls below. Each request has to be read before the next
        // call, because last gives the latest one.
        backend.service.reply(kDeliveryApi, {{"success", true}});

        // A new enquiry: all ten keys, absent optionals as null, no action.
        QVERIFY(valueOf(runTask(backend.repository->submitDeliveryEnquiry(twoBookEnquiry()))));
        const HttpRequest submit = backend.service.last(kDeliveryApi);
        QCOMPARE(submit.method, QByteArray("POST"));
        QCOMPARE(submit.body,
                 J("{'contact_name':'Sample Reader','contact_phone':'+251 911 223 344','contact_email':"
                   "'reader@kirubooks.test','destination_type':'local','country':null,'city':'Addis Ababa',"
                   "'address_line':'Bole 03','postal_code':null,'notes':null,'books':[{'book_title':'Oromay',"
                   "'author_name':'Bealu Girma','author_id':3},{'book_title':'Dertogada','author_name':'Yismake "
                   "Worku','author_id':null}]}"));

        // The proof: text fields in order, the id as text, empty notes, and
        // the receipt under its own part.
        const QString receipt = fixtures.image("receipt.png", 30, 60);
        QVERIFY(valueOf(runTask(backend.repository->submitDeliveryPaymentProof(
            {105, QStringLiteral("telebirr"), QStringLiteral("TX-9"), receipt, QString()}))));
        const HttpRequest proof = backend.service.last(kDeliveryApi);
        QStringList names;
        for (const MultipartPart &part : proof.parts())
            names.append(part.name);
        QCOMPARE(names, (QStringList{"action", "enquiry_id", "payment_method", "payment_reference", "user_notes",
                                     "payment_screenshot"}));
        QCOMPARE(proof.field("action"), QStringLiteral("submit_payment_proof"));
        QCOMPARE(proof.field("enquiry_id"), QStringLiteral("105"));
        QCOMPARE(proof.field("payment_method"), QStringLiteral("telebirr"));
        QCOMPARE(proof.field("payment_reference"), QStringLiteral("TX-9"));
        QCOMPARE(proof.field("user_notes"), QString(""));
        QVERIFY(!proof.parts().last().content.isEmpty());
        // The proof names the enquiry but no amount, neither in the query nor as a part.
        QVERIFY(!proof.hasQuery("amount") && proof.field("amount").isEmpty());

        // A decline: the id as a number, the reason only when there is one.
        QVERIFY(valueOf(runTask(backend.repository->rejectDeliveryQuote(105, QString()))));
        // An empty reason leaves the key out altogether, unlike the new enquiry above, where
        // absent values go out as null.
        QCOMPARE(backend.service.last(kDeliveryApi).body, J("{'action':'reject_quote','enquiry_id':105}"));
        QVERIFY(valueOf(runTask(backend.repository->rejectDeliveryQuote(105, QStringLiteral("Too dear")))));
        QCOMPARE(backend.service.last(kDeliveryApi).body,
                 J("{'action':'reject_quote','enquiry_id':105,'reason':'Too dear'}"));
    }

    // Stores a token first, then answers 401. The server's own text must reach the caller, and the
    // failure must carry the Unauthorized kind, which sets it apart from other failures whatever
    // its text says.
    void aRefusedTokenSignsOut()
    {
        DeliveryBackend backend;
        runTask(backend.store->write(QString::fromLatin1(ApiClient::kTokenKey), QStringLiteral("tok-1")));
        backend.service.on(kDeliveryApi, [](const HttpRequest &) {
            return jsonText(J("{'success':false,'error':'Please sign in'}"), 401);
        });
        const auto outcome = runTask(backend.repository->getMyDeliveryEnquiries());
        QCOMPARE(failureOf(outcome), QStringLiteral("Please sign in"));
        // Reads the failure side directly, after the text check above, which leaves the test early
        // if it does not hold.
        QCOMPARE(outcome.value->left().kind, FailureKind::Unauthorized);
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included here, after
// the class.
KIRU_TEST_MAIN(TestDeliveryData)
#include "tst_delivery_data.moc"
