/*
 * Drives a delivery state holder through loading the list, declining a quote, submitting an
 * enquiry and sending a payment proof, and checks the states it emits and the requests it makes.
 * DeliveryAnswers supplies the HTTP replies, which the tests swap between events. Work finishes
 * asynchronously, so a test waits for one step to show in the state or the request count before it
 * sets the next answer. Counting GET requests reveals whether an action caused a reload.
 */
#include <QJsonArray>
#include <QtTest>

#include "delivery_backend.h"
#include "support/fake_pickers.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Answers the list and the actions from what the test sets.
struct DeliveryAnswers {
    HttpReply list = HttpReply::json(
        {{"success", true},
         {"enquiries", QJsonArray{QJsonObject{{"enquiry_id", 1}, {"status", "quoted"}, {"quoted_price", 450}}}},
         {"payment_info", QJsonObject{{"bank_name", "CBE"}}}});
    HttpReply action = HttpReply::json({{"success", true}});

    void serve(FakeWebService &service)
    {
        // The handler reads list and action when a request arrives, so assigning a new reply takes
        // effect without registering again. It holds a pointer to this object, which must stay
        // alive and in place while requests can come in.
        service.on(kDeliveryApi,
                   [this](const HttpRequest &request) { return request.method == "GET" ? list : action; });
    }
};

// Counts GET requests alone, because the actions go to the same path and would otherwise be mixed
// with the reloads.
int listRequests(const FakeWebService &service)
{
    int count = 0;
    for (const HttpRequest &request : service.requestsTo(kDeliveryApi))
        count += request.method == "GET" ? 1 : 0;
    return count;
}

// Keeps the order of the states, and a message that lingers in two states is listed twice.
// Comparing the whole list therefore also proves that a message is shown only once.
QStringList messagesOf(const QList<DeliveryState> &states)
{
    QStringList messages;
    for (const DeliveryState &state : states) {
        if (state.successMessage)
            messages.append("ok: " + *state.successMessage);
        if (state.errorMessage)
            messages.append("error: " + *state.errorMessage);
    }
    return messages;
}

} // namespace

class TestDeliveryBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLoadKeepsPaymentDetailsAndAFailureKeepsTheList()
    {
        DeliveryBackend backend;
        DeliveryAnswers answers;
        answers.serve(backend.service);
        auto bloc = backend.bloc();
        StateRecorder recorder(*bloc);
        bloc->add(FetchMyDeliveryEnquiriesRequested{});
        // Checked without waiting: the status is loading before add() returns. The later waits for
        // success rely on this, or the success left from the previous load would satisfy them at
        // once.
        QCOMPARE(bloc->state().status, DeliveryStatus::loading);
        QTRY_COMPARE(bloc->state().status, DeliveryStatus::success);
        QCOMPARE(bloc->state().myEnquiries.size(), 1);
        QCOMPARE(bloc->state().paymentInfo, std::optional<QJsonObject>(QJsonObject{{"bank_name", "CBE"}}));

        // A reply without payment details keeps the ones before.
        answers.list = HttpReply::json({{"success", true}, {"enquiries", QJsonArray()}});
        bloc->add(FetchMyDeliveryEnquiriesRequested{});
        QTRY_COMPARE(bloc->state().status, DeliveryStatus::success);
        QVERIFY(bloc->state().myEnquiries.isEmpty());
        QCOMPARE(bloc->state().paymentInfo, std::optional<QJsonObject>(QJsonObject{{"bank_name", "CBE"}}));

        // A failed load keeps the list and says why, without "Exception: "
        // anywhere in the text.
        answers.list = HttpReply::json({{"success", true}, {"enquiries", QJsonArray{QJsonObject{{"enquiry_id", 2}}}}});
        bloc->add(FetchMyDeliveryEnquiriesRequested{});
        // Waits on the list, which the previous reply left empty, so a size of 1 shows that the
        // new reply is in.
        QTRY_COMPARE(bloc->state().myEnquiries.size(), 1);
        // The prefix occurs twice, and both must go: "Exception: locked Exception: try later"
        // becomes "locked try later".
        answers.list = HttpReply::json({{"success", false}, {"error", "Exception: locked Exception: try later"}});
        bloc->add(FetchMyDeliveryEnquiriesRequested{});
        QTRY_COMPARE(bloc->state().status, DeliveryStatus::failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("locked try later")));
        QCOMPARE(bloc->state().myEnquiries.size(), 1);
        QCOMPARE(bloc->state().myEnquiries[0].enquiryId, 2);
        QVERIFY(!bloc->state().submitting);
    }

    void twoSuccessfulActionsEachGiveOneMessageAndOneReload()
    {
        DeliveryBackend backend;
        DeliveryAnswers answers;
        answers.serve(backend.service);
        auto bloc = backend.bloc();
        bloc->add(FetchMyDeliveryEnquiriesRequested{});
        QTRY_COMPARE(bloc->state().status, DeliveryStatus::success);
        // Attached after the first load, so index 0 is the first state caused by declining.
        StateRecorder recorder(*bloc);

        answers.action = HttpReply::json({{"success", true}, {"message", "Declined"}});
        bloc->add(RejectDeliveryQuoteRequested{1, std::nullopt});
        QVERIFY(bloc->state().submitting);
        // The first load made one GET and the reload makes the second. The status cannot signal
        // this, as it stays at success throughout.
        QTRY_COMPARE(listRequests(backend.service), 2);
        QTRY_COMPARE(bloc->state().status, DeliveryStatus::success);
        bloc->add(RejectDeliveryQuoteRequested{1, QStringLiteral("Too dear")});
        QTRY_COMPARE(listRequests(backend.service), 3);
        QTRY_COMPARE(bloc->state().status, DeliveryStatus::success);

        QCOMPARE(messagesOf(recorder.states), (QStringList{"ok: Declined", "ok: Declined"}));
        // Sending, the message, then the enquiries read again in place (no
        // loading state between): the message lives in one state.
        QVERIFY(recorder.states[0].submitting);
        QVERIFY(!recorder.states[1].submitting && recorder.states[1].successMessage);
        QCOMPARE(recorder.states[2].status, DeliveryStatus::success);
        QVERIFY(!recorder.states[2].successMessage);
        for (const DeliveryState &state : recorder.states)
            QVERIFY(state.status != DeliveryStatus::loading);
        // Nothing more arrives: no extra reload is on its way.
        QTest::qWait(50);
        QCOMPARE(listRequests(backend.service), 3);
    }

    void aFailedSendKeepsTheStatusAndReloadsNothing()
    {
        DeliveryBackend backend;
        DeliveryAnswers answers;
        answers.serve(backend.service);
        auto bloc = backend.bloc();
        bloc->add(FetchMyDeliveryEnquiriesRequested{});
        QTRY_COMPARE(bloc->state().status, DeliveryStatus::success);
        StateRecorder recorder(*bloc);

        // The message is read from the JSON body even though the HTTP status is 409.
        answers.action = HttpReply::json({{"success", false}, {"message", "Quote expired"}}, 409);
        bloc->add(SubmitDeliveryEnquiryRequested{});
        // Relies on submitting being raised by the time add() returns; otherwise this wait could
        // end before the answer came.
        QTRY_VERIFY(!bloc->state().submitting);
        QCOMPARE(bloc->state().status, DeliveryStatus::success);
        QCOMPARE(messagesOf(recorder.states), QStringList{"error: Quote expired"});
        QCOMPARE(bloc->state().myEnquiries.size(), 1);
        QTest::qWait(50); // a reload would have been asked for by now
        QCOMPARE(listRequests(backend.service), 1);
    }

    void aProofHearsItsOwnOutcome()
    {
        DeliveryBackend backend;
        DeliveryAnswers answers;
        answers.serve(backend.service);
        Fixtures fixtures;
        auto bloc = backend.bloc();

        // A slow upload: a reload that ends meanwhile does not end the wait.
        answers.action = HttpReply::json({{"success", false}, {"error", "Reference already used"}});
        // The delay applies to the action alone, so the list request below can be answered while
        // the proof is still waiting.
        answers.action.delayMs = 400;
        const auto proof = startTask(bloc->submitPaymentProof(
            {1, QStringLiteral("bank"), QStringLiteral("R-1"), fixtures.image("r.png"), QString()}));
        // The proof must have reached the service before the fetch is added, so that the two
        // really overlap.
        QVERIFY(backend.service.waitForRequests(kDeliveryApi, 1));
        bloc->add(FetchMyDeliveryEnquiriesRequested{});
        QTRY_COMPARE(bloc->state().status, DeliveryStatus::success);
        QVERIFY(bloc->state().submitting);
        QVERIFY(!proof->finished);
        QTRY_VERIFY(proof->finished);
        // The outer value says that the task delivered a result; the inner optional holds the
        // refusal text, or nothing when the proof was accepted. The same text also goes into the
        // state.
        QCOMPARE(*proof->value, std::optional<QString>(QStringLiteral("Reference already used")));
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("Reference already used")));

        // Accepted: nothing to show, and the list reloads.
        answers.action = HttpReply::json({{"success", true}});
        // Taken before sending, since the fetch above has already been counted; acceptance must
        // add one more.
        const int before = listRequests(backend.service);
        const auto accepted = runTask(bloc->submitPaymentProof(
            {1, QStringLiteral("bank"), QStringLiteral("R-2"), fixtures.image("r.png"), QString()}));
        QCOMPARE(*accepted.value, std::optional<QString>());
        QTRY_COMPARE(listRequests(backend.service), before + 1);
    }
};

KIRU_TEST_MAIN(TestDeliveryBloc)
#include "tst_delivery_bloc.moc"
