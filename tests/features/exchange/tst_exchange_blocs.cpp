/*
 * Drives the swap list, detail and form state holders against a fake web service and checks the
 * states they pass through. A test scripts the replies, builds a holder from the backend's use
 * cases, adds events and compares the holder's state. The loading or saving state is compared
 * straight after add() returns, while the outcome is awaited with the QTRY macros, since it needs
 * the event loop to run. Where the path counts as well as the end, a StateRecorder collects the
 * states. Several reply lambdas capture the test's locals by reference, so flipping `fail` or
 * `refuse` changes the next answer.
 */
#include <QJsonArray>
#include <QtTest>

#include "exchange_backend.h"
#include "features/exchange/presentation/states/exchange_detail_bloc.h"
#include "features/exchange/presentation/states/exchange_form_bloc.h"
#include "features/exchange/presentation/states/exchange_list_bloc.h"
#include "support/state_recorder.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Builds a complete successful list reply. The ids count up from 1 in the order of the titles:
// {"A", "B"} becomes exchange_id 1 with "A" and 2 with "B".
QJsonObject exchangeRows(std::initializer_list<const char *> titles)
{
    QJsonArray rows;
    int id = 1;
    for (const char *title : titles)
        rows.append(QJsonObject{{"exchange_id", id++}, {"title", title}});
    return {{"success", true}, {"data", rows}};
}

// Keeps the order and the number of rows, so one comparison catches a lost, doubled or moved row.
// The ids are not looked at.
QStringList rowTitles(const ExchangeListState &state)
{
    QStringList titles;
    for (const ExchangeListItemEntity &item : state.items)
        titles.append(item.title);
    return titles;
}

// The three use cases are built on the backend's one repository, so load, offer and cancel reach
// the same fake service. The tests declare the backend before the holder, which lets the service
// outlive it.
std::shared_ptr<ExchangeDetailBloc> detailBloc(ExchangeBackend &backend)
{
    return std::make_shared<ExchangeDetailBloc>(backend.useCase<GetExchangeDetailUseCase>(),
                                                backend.useCase<MakeExchangeOfferUseCase>(),
                                                backend.useCase<CancelExchangeUseCase>());
}

// The detail reply that the detail tests load for id 5. Its title is what shows that a swap is
// still there after a failed load.
const QJsonObject kLoadedExchange{{"success", true}, {"data", QJsonObject{{"exchange_id", 5}, {"title", "Oromay"}}}};

// Both list holders behave alike; `mine` tells which one and its request.
template <typename Holder, typename UseCase, typename Load, typename Refresh> void checkListHolder(bool mine)
{
    ExchangeBackend backend;
    int answer = 0;
    // Played in order, one for each accepted request: two rows, a refusal, one row.
    // `answers.value()` gives an empty object past the end, so a surplus request would not index
    // out of range.
    QList<QJsonObject> answers{
        exchangeRows({"A", "B"}), {{"success", false}, {"message", "Try later"}}, exchangeRows({"C"})};
    backend.service.on(kExchangesApi, [&](const HttpRequest &request) {
        // A request for the other list is refused without using up an answer, so a holder wired to
        // the wrong use case fails at the first wait for success. For the plain list the action
        // has to be empty, as QString() equals an empty string.
        if (request.queryValue(QStringLiteral("action")) != (mine ? QStringLiteral("my_exchanges") : QString()))
            return HttpReply::json({{"success", false}, {"message", "wrong list"}});
        return HttpReply::json(answers.value(answer++));
    });
    auto holder = std::make_shared<Holder>(backend.useCase<UseCase>());
    // Attached before the first event, because the count at the end covers the states from the
    // first load onwards.
    StateRecorder recorder(*holder);

    holder->add(Load{});
    QCOMPARE(holder->state().status, ExchangeListStatus::loading);
    QTRY_COMPARE(holder->state().status, ExchangeListStatus::success);
    QCOMPARE(rowTitles(holder->state()), (QStringList{"A", "B"}));

    // A failed reload keeps the rows it had.
    holder->add(Refresh{});
    // The old rows have to stay visible during the reload as well, not just come back once it has
    // failed.
    QCOMPARE(holder->state().status, ExchangeListStatus::loading);
    QCOMPARE(rowTitles(holder->state()), (QStringList{"A", "B"}));
    QTRY_COMPARE(holder->state().status, ExchangeListStatus::failure);
    QCOMPARE(holder->state().errorMessage, std::optional<QString>(QStringLiteral("Try later")));
    QCOMPARE(rowTitles(holder->state()), (QStringList{"A", "B"}));

    // A refresh after the failure passes through loading, without the message.
    holder->add(Refresh{});
    QCOMPARE(holder->state().status, ExchangeListStatus::loading);
    QCOMPARE(holder->state().errorMessage, std::nullopt);
    QTRY_COMPARE(holder->state().status, ExchangeListStatus::success);
    QCOMPARE(rowTitles(holder->state()), QStringList{"C"});
    // Three rounds of two states each: loading and success, loading and failure, loading and
    // success. An extra state in between, such as one that clears the message separately, would
    // break the count.
    QCOMPARE(recorder.states.size(), 6);
}

} // namespace

// The private slots are the test functions that QtTest finds and runs. Each backend is local to
// its test or helper call, so replies and request counts do not carry over.
class TestExchangeBlocs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listHoldersLoadKeepRowsThroughAFailureAndRefresh()
    {
        // The flag has to match the holder: false expects a request without an action, true
        // expects `my_exchanges`.
        checkListHolder<ExchangesBloc, GetExchangesUseCase, ExchangesLoadRequested, ExchangesRefreshRequested>(false);
        checkListHolder<MyExchangesBloc, GetMyExchangesUseCase, MyExchangesLoadRequested, MyExchangesRefreshRequested>(
            true);
    }

    // Deviation kept on purpose: the newest load wins, not the last to end.
    void anOlderLoadAnsweringLastIsDropped()
    {
        ExchangeBackend backend;
        int requests = 0;
        backend.service.on(kExchangesApi, [&requests](const HttpRequest &) {
            HttpReply reply = HttpReply::json(requests == 0 ? exchangeRows({"Old"}) : exchangeRows({"New"}));
            // The counter goes up here, after the line above has read it. The first request
            // therefore gets "Old" after 300 ms and the second gets "New" at once; swapping the
            // two lines would give "New" to both.
            reply.delayMs = requests++ == 0 ? 300 : 0;
            return reply;
        });
        auto holder = std::make_shared<ExchangesBloc>(backend.useCase<GetExchangesUseCase>());
        holder->add(ExchangesLoadRequested{});
        // The first request must have reached the service before the second is sent, otherwise the
        // newer load could be the one that receives the slow "Old" reply.
        QVERIFY(backend.service.waitForRequests(kExchangesApi, 1));
        holder->add(ExchangesRefreshRequested{});
        QTRY_COMPARE(holder->state().status, ExchangeListStatus::success);
        QCOMPARE(rowTitles(holder->state()), QStringList{"New"});
        // Success above came from the fast second reply. Waiting for two answers makes sure the
        // slow one was written too, so the last check does not pass merely because it ran too
        // early.
        QTRY_COMPARE(backend.service.answeredCount(kExchangesApi), 2);
        // The late answer has been written; give it a moment to (not) land.
        QTest::qWait(50);
        QCOMPARE(rowTitles(holder->state()), QStringList{"New"});
    }

    // A quiet refresh (the list shown again after a change) never shows
    // loading; when it fails the rows stay and each failure is a message.
    void aQuietRefreshKeepsTheRowsThroughAFailure()
    {
        ExchangeBackend backend;
        bool fail = false;
        backend.service.on(kExchangesApi, [&fail](const HttpRequest &) {
            return fail ? HttpReply::json({{"success", false}, {"message", "Service busy"}}, 503)
                        : HttpReply::json(exchangeRows({"A", "B"}));
        });
        auto holder = std::make_shared<MyExchangesBloc>(backend.useCase<GetMyExchangesUseCase>());
        holder->add(MyExchangesLoadRequested{});
        QTRY_COMPARE(holder->state().status, ExchangeListStatus::success);
        // Attached after the first load, whose loading state is expected and would otherwise fail
        // the check on the recorded states.
        StateRecorder recorder(*holder);
        fail = true;
        for (int round = 1; round <= 2; ++round) {
            holder->add(MyExchangesRefreshRequested{.quiet = true});
            // Both rounds fail with the same reply, so the notice's count, 1 and then 2, is what
            // tells the second failure from the first.
            QTRY_COMPARE(holder->state().refreshNotice.count, round);
            QVERIFY(holder->state().refreshNotice.message.has_value());
        }
        // Looks at the states between the rounds too, where a brief loading state or an emptied
        // list would show.
        for (const ExchangeListState &state : recorder.states) {
            QCOMPARE(state.status, ExchangeListStatus::success);
            QCOMPARE(rowTitles(state), (QStringList{"A", "B"}));
        }
    }

    void aFailedLoadKeepsTheSwapShownBefore()
    {
        ExchangeBackend backend;
        bool fail = false;
        backend.service.on(kExchangesApi, [&fail](const HttpRequest &) {
            // The reply's own message has to reach the state even though the HTTP status is an
            // error.
            return fail ? HttpReply::json({{"success", false}, {"message", "Gone"}}, 404)
                        : HttpReply::json(kLoadedExchange);
        });
        auto holder = detailBloc(backend);
        holder->add(ExchangeDetailLoadRequested{5});
        QTRY_COMPARE(holder->state().status, ExchangeDetailStatus::success);
        fail = true;
        holder->add(ExchangeDetailLoadRequested{5});
        QTRY_COMPARE(holder->state().status, ExchangeDetailStatus::failure);
        QCOMPARE(holder->state().errorMessage, std::optional<QString>(QStringLiteral("Gone")));
        // The swap stays in the state beside the failure status, so a failure does not mean that
        // `exchange` is empty.
        QCOMPARE(holder->state().exchange->title, QStringLiteral("Oromay"));
    }

    void offersReportThroughTheActionMessageAndNeverChangeTheSwap()
    {
        ExchangeBackend backend;
        backend.service.reply(kExchangesApi, kLoadedExchange);
        int offers = 0;
        backend.service.on(kExchangeOffersApi, [&offers](const HttpRequest &) {
            // Counts before comparing: offers 1 and 2 are accepted, the third is refused with 409.
            // The accepted reply has no text, so "Offer sent" comes from the app.
            return ++offers <= 2 ? HttpReply::json({{"success", true}})
                                 : HttpReply::json({{"success", false}, {"error", "Already offered"}}, 409);
        });
        auto holder = detailBloc(backend);
        holder->add(ExchangeDetailLoadRequested{5});
        QTRY_COMPARE(holder->state().status, ExchangeDetailStatus::success);
        // A copy, since the holder's state is replaced with each action and the swap is compared
        // again at the end.
        const ExchangeDetailEntity loaded = *holder->state().exchange;
        StateRecorder recorder(*holder);

        // Two equal confirmations: each action clears the message first.
        for (int round = 0; round < 2; ++round) {
            holder->add(ExchangeOfferRequested{5, QStringLiteral("Tobiya")});
            QVERIFY(holder->state().isActionLoading);
            QTRY_VERIFY(!holder->state().isActionLoading);
        }
        QList<std::optional<QString>> messages;
        for (const ExchangeDetailState &state : recorder.states)
            messages.append(state.actionMessage);
        const std::optional<QString> sent(QStringLiteral("Offer sent"));
        // Two states per round, the cleared message and then the confirmation. Without the
        // clearing, the second "Offer sent" would equal the first and could not be told apart as a
        // new message.
        QCOMPARE(messages, (QList<std::optional<QString>>{std::nullopt, sent, std::nullopt, sent}));

        holder->add(ExchangeOfferRequested{5, QString()});
        QTRY_VERIFY(!holder->state().isActionLoading);
        QCOMPARE(holder->state().actionMessage, std::optional<QString>(QStringLiteral("Already offered")));
        QCOMPARE(holder->state().status, ExchangeDetailStatus::success);
        QCOMPARE(*holder->state().exchange, loaded);
        QVERIFY(!holder->state().cancelled);
        // An empty title is sent as an empty text, not left out.
        QCOMPARE(backend.service.last(kExchangeOffersApi).json().value("offered_title"), QJsonValue(""));
    }

    void aCancelSetsCancelledWithItsMessageInOneStateAndAFailedOneDoesNot()
    {
        ExchangeBackend backend;
        bool refuse = true;
        backend.service.on(kExchangesApi, [&refuse](const HttpRequest &request) {
            // Loading and cancelling share one path, so the method tells them apart.
            if (request.method != "POST")
                return HttpReply::json(kLoadedExchange);
            return refuse ? HttpReply::json({{"success", false}, {"message", "Not yours"}}, 403)
                          : HttpReply::json({{"success", true}, {"message", "Listing cancelled"}});
        });
        auto holder = detailBloc(backend);
        StateRecorder recorder(*holder);
        // No load came before, and the cancel is still sent; the status staying `initial` further
        // down shows that an action leaves it alone.
        holder->add(ExchangeCancelRequested{5});
        QTRY_VERIFY(!holder->state().isActionLoading);
        QCOMPARE(holder->state().actionMessage, std::optional<QString>(QStringLiteral("Not yours")));
        QVERIFY(!holder->state().cancelled);
        QCOMPARE(holder->state().status, ExchangeDetailStatus::initial);

        refuse = false;
        holder->add(ExchangeCancelRequested{5});
        // The refusal's text is gone as soon as the new cancel starts.
        QCOMPARE(holder->state().actionMessage, std::nullopt);
        QTRY_VERIFY(holder->state().cancelled);
        const ExchangeDetailState done = recorder.last();
        QCOMPARE(done.actionMessage, std::optional<QString>(QStringLiteral("Listing cancelled")));
        QVERIFY(!done.isActionLoading);
        // The state before it had neither.
        const ExchangeDetailState before = recorder.states.at(recorder.states.size() - 2);
        // Whoever reacts to `cancelled` can thus read the confirmation from the same state, with
        // no moment where one is set without the other.
        QVERIFY(!before.cancelled && !before.actionMessage);
    }

    void aSecondSubmitAfterAFailureAndASuccessWithoutAnId()
    {
        ExchangeBackend backend;
        // One reply per submit: refused, accepted without an id, accepted with id 44.
        QList<QJsonObject> answers{{{"success", false}, {"message", "Title is required"}},
                                   {{"success", true}},
                                   {{"success", true}, {"exchange_id", 44}}};
        int answer = 0;
        backend.service.on(kExchangesApi,
                           [&](const HttpRequest &) { return HttpReply::json(answers.value(answer++)); });
        auto holder = std::make_shared<ExchangeFormBloc>(backend.useCase<CreateExchangeUseCase>());
        StateRecorder recorder(*holder);
        holder->add(ExchangeFormSubmitRequested{});
        QTRY_COMPARE(holder->state().status, ExchangeFormStatus::failure);
        QCOMPARE(holder->state().errorMessage, std::optional<QString>(QStringLiteral("Title is required")));

        holder->add(ExchangeFormSubmitRequested{});
        // Compares the whole state: starting to save again drops the earlier error and holds no
        // saved id.
        QCOMPARE(holder->state(), (ExchangeFormState{ExchangeFormStatus::saving, std::nullopt, std::nullopt}));
        QTRY_COMPARE(holder->state().status, ExchangeFormStatus::success);
        // A reply without an id still counts as saved, so success does not promise an id.
        QCOMPARE(holder->state().savedExchangeId, std::nullopt);

        holder->add(ExchangeFormSubmitRequested{});
        // Waits for the id itself; the success before had none, so 44 can come only from the third
        // reply.
        QTRY_COMPARE(holder->state().savedExchangeId, std::optional<int>(44));
        // Saving and an outcome for each of the three submits.
        QCOMPARE(recorder.states.size(), 6);
    }
};

// The test class is declared in a .cpp file, so the moc file has to be included after it for its
// Q_OBJECT code to be built.
KIRU_TEST_GUILESS_MAIN(TestExchangeBlocs)
#include "tst_exchange_blocs.moc"
