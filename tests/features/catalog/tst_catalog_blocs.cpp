/*
 * Tests the catalog list, deals and buyer request form blocs without any widgets, against a
 * CatalogBackend whose service gives scripted answers. A test adds an event to a bloc, which
 * changes state at once, and then waits for the reply to bring the next state. Handlers count
 * their calls or read a captured flag to answer later requests differently, and delayed replies
 * make answers arrive out of order. The rule running through the list and deals tests is that rows
 * already on show survive failures and late answers.
 */
#include <QJsonArray>
#include <QtTest>

#include "catalog_backend.h"
#include "features/catalog/presentation/states/buyer_request_form_bloc.h"
#include "features/catalog/presentation/states/catalog_list_bloc.h"
#include "features/catalog/presentation/states/deals_bloc.h"
#include "support/state_recorder.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A successful list reply with one row per title. The tests tell replies apart by the number of
// rows, so the other fields are left out.
QJsonObject catalogRows(std::initializer_list<const char *> titles)
{
    QJsonArray items;
    for (const char *title : titles)
        items.append(QJsonObject{{"title", title}});
    return {{"success", true}, {"items", items}};
}

// A list holding one deal, with id 3, the id the update events below refer to.
QJsonObject dealRows(const QString &status)
{
    return {{"success", true},
            {"items", QJsonArray{QJsonObject{{"deal_id", 3}, {"book_title", "Oromay"}, {"status", status}}}}};
}

// Wires a bloc to the backend's repository, so its requests reach the service where the test has
// set its answers.
std::shared_ptr<CatalogListBloc> catalogListBloc(CatalogBackend &backend)
{
    return std::make_shared<CatalogListBloc>(std::make_shared<GetCatalogListUseCase>(backend.repository));
}

std::shared_ptr<DealsBloc> dealsBloc(CatalogBackend &backend)
{
    return std::make_shared<DealsBloc>(std::make_shared<GetDealsUseCase>(backend.repository),
                                       std::make_shared<UpdateDealStatusUseCase>(backend.repository));
}

} // namespace

class TestCatalogBlocs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listLoadsAndKeepsItsRowsThroughAFailure()
    {
        CatalogBackend backend;
        // The handler captures this by reference, so setting it later turns the following answers
        // into failures.
        bool fail = false;
        backend.service.on(kCatalogPagesApi, [&fail](const HttpRequest &) {
            return fail ? HttpReply::json({{"success", false}, {"message", "Try later"}})
                        : HttpReply::json(catalogRows({"A", "B"}));
        });
        auto bloc = catalogListBloc(backend);
        // Attached before the first event, so the change to Loading is recorded too.
        StateRecorder recorder(*bloc);
        bloc->add(CatalogListLoadRequested{QStringLiteral("buyer_requests"), {}, kCatalogPagesApi});
        // Checked without waiting: the bloc enters Loading while add runs, before any reply can
        // arrive.
        QCOMPARE(bloc->state().status, CatalogListStatus::Loading);
        QCOMPARE(bloc->state().action, QStringLiteral("buyer_requests"));
        QTRY_COMPARE(bloc->state().status, CatalogListStatus::Success);
        QCOMPARE(bloc->state().items.size(), 2);

        fail = true;
        bloc->add(CatalogListRefreshRequested{QStringLiteral("buyer_requests"), {}, kCatalogPagesApi});
        // The rows stay while the refresh is under way, and the check after the failure shows that
        // they stay then as well.
        QCOMPARE(bloc->state().items.size(), 2);
        QTRY_COMPARE(bloc->state().status, CatalogListStatus::Failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("Try later")));
        QCOMPARE(bloc->state().items.size(), 2);
        // Four state changes over one load and one refresh. An extra change in between, such as a
        // moment without rows, would raise the count.
        QCOMPARE(recorder.states.size(), 4);
    }

    // Good rows are never thrown away for an error: a quiet reload that
    // fails keeps them and passes the message on; a slow good first load
    // still lands after a fast failing F5.
    void aFailedReloadNeverHidesGoodRows_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("quiet reload fails") << true;
        QTest::newRow("slow good load, fast failing F5") << false;
    }
    void aFailedReloadNeverHidesGoodRows()
    {
        QFETCH(bool, quiet);
        CatalogBackend backend;
        int calls = 0;
        backend.service.on(kCatalogPagesApi, [&calls, quiet](const HttpRequest &) {
            // The first request gets the good rows and later ones get a 503. In the row that is
            // not quiet the good reply is held back 300 ms, so the failure overtakes it.
            if (++calls > 1)
                return HttpReply::json({{"success", false}, {"message", "Service busy"}}, 503);
            HttpReply reply = HttpReply::json(catalogRows({"A", "B"}));
            if (!quiet)
                reply.delayMs = 300;
            return reply;
        });
        auto bloc = catalogListBloc(backend);
        StateRecorder recorder(*bloc);
        const QString action = QStringLiteral("my_presale_orders");
        bloc->add(CatalogListLoadRequested{action, {}, kCatalogPagesApi});
        if (quiet) {
            QTRY_COMPARE(bloc->state().status, CatalogListStatus::Success);
            // Drops the first load's states, Loading among them, so that the check at the end
            // looks only at what the quiet reload did.
            recorder.states.clear();
        } else {
            // The first load must reach the service before the refresh is sent, or the refresh
            // could be counted as call 1 and receive the good rows.
            QVERIFY(backend.service.waitForRequests(kCatalogPagesApi, 1));
        }
        bloc->add(CatalogListRefreshRequested{action, {}, kCatalogPagesApi, quiet});
        // Both answers have to be out before the outcome is judged; in the quiet case the status
        // is already Success before the reload starts.
        QTRY_COMPARE(backend.service.answeredCount(kCatalogPagesApi), 2);
        QTRY_COMPARE(bloc->state().status, CatalogListStatus::Success);
        QCOMPARE(bloc->state().items.size(), 2);
        if (quiet) {
            QTRY_COMPARE(bloc->state().refreshNotice.count, 1);
            QVERIFY(bloc->state().refreshNotice.message.has_value());
            // A quiet reload must not pass through Loading or Failure at any point, not merely end
            // in Success.
            for (const CatalogListState &state : recorder.states)
                QCOMPARE(state.status, CatalogListStatus::Success);
        }
    }

    void anEmptyActionLoadsNothing()
    {
        CatalogBackend backend;
        auto bloc = catalogListBloc(backend);
        StateRecorder recorder(*bloc);
        bloc->add(CatalogListLoadRequested{QString(), {}, kCatalogPagesApi});
        bloc->add(CatalogListRefreshRequested{QString(), {}, kCatalogPagesApi});
        // Nothing to wait for: no request is started at all.
        QTest::qWait(50);
        // Not even Loading is emitted: without an action both events leave the bloc in Initial.
        QVERIFY(recorder.states.isEmpty());
        QCOMPARE(bloc->state().status, CatalogListStatus::Initial);
        QCOMPARE(backend.service.requestCount(kCatalogPagesApi), 0);
    }

    void aSlowFirstLoadDoesNotReplaceANewerRefresh()
    {
        CatalogBackend backend;
        int calls = 0;
        backend.service.on(kCatalogPagesApi, [&calls](const HttpRequest &) {
            // The condition raises calls before either reply is built, so the test below it sees
            // the new number. Call 1 gives one row after 400 ms and call 2 gives two rows at once,
            // so two items mean that the newer answer is on show.
            HttpReply reply = HttpReply::json(++calls == 1 ? catalogRows({"old"}) : catalogRows({"new", "newer"}));
            if (calls == 1)
                reply.delayMs = 400;
            return reply;
        });
        auto bloc = catalogListBloc(backend);
        bloc->add(CatalogListLoadRequested{QStringLiteral("my_pdf"), {}, kCatalogPagesApi});
        // Makes sure the load is call 1, the slow one, before the refresh goes out.
        QVERIFY(backend.service.waitForRequests(kCatalogPagesApi, 1));
        bloc->add(CatalogListRefreshRequested{QStringLiteral("my_pdf"), {}, kCatalogPagesApi});
        QTRY_COMPARE(bloc->state().status, CatalogListStatus::Success);
        QCOMPARE(bloc->state().items.size(), 2);
        QTRY_COMPARE(backend.service.answeredCount(kCatalogPagesApi), 2);
        // The late answer is on its way: give it time to land, wrongly.
        QTest::qWait(50);
        QCOMPARE(bloc->state().items.size(), 2);
        QCOMPARE(bloc->state().status, CatalogListStatus::Success);
    }

    void aRefusedDealChangeKeepsTheListAndReportsOnce()
    {
        CatalogBackend backend;
        backend.service.on(kCatalogPagesApi, [](const HttpRequest &request) {
            // Reading the list and changing a deal use the same address, so the handler tells them
            // apart by the action in the query.
            if (request.queryValue("action") == QLatin1String("update_deal_status"))
                return HttpReply::json({{"success", false}, {"message", "This deal is already closed."}});
            return HttpReply::json(dealRows("pending"));
        });
        auto bloc = dealsBloc(backend);
        bloc->add(DealsLoadRequested{});
        QTRY_COMPARE(bloc->state().status, DealsStatus::Success);

        bloc->add(DealStatusUpdateRequested{3, QStringLiteral("completed")});
        // During the change the status is Updating, and the deal stays in the list.
        QCOMPARE(bloc->state().status, DealsStatus::Updating);
        QCOMPARE(bloc->state().items.size(), 1);
        QTRY_VERIFY(bloc->state().updateErrorMessage.has_value());
        // A refused change returns the list to Success, with the reason in updateErrorMessage;
        // Failure is not used for it.
        QCOMPARE(bloc->state().status, DealsStatus::Success);
        QCOMPARE(*bloc->state().updateErrorMessage, QStringLiteral("This deal is already closed."));
        QCOMPARE(bloc->state().items.first().status, QStringLiteral("pending"));
        // The load and the refused update make two requests, so a refusal does not read the list
        // again.
        QCOMPARE(backend.service.requestCount(kCatalogPagesApi), 2);
        QCOMPARE(backend.service.last(kCatalogPagesApi).json().value(QLatin1String("status")).toString(),
                 QStringLiteral("completed"));
    }

    void anAcceptedDealChangeReadsTheListAgain_data()
    {
        QTest::addColumn<bool>("reloadFails");
        QTest::newRow("reload succeeds") << false;
        QTest::newRow("reload fails") << true;
    }
    void anAcceptedDealChangeReadsTheListAgain()
    {
        QFETCH(bool, reloadFails);
        CatalogBackend backend;
        int loads = 0;
        backend.service.on(kCatalogPagesApi, [&loads, reloadFails](const HttpRequest &request) {
            if (request.queryValue("action") == QLatin1String("update_deal_status"))
                return HttpReply::json({{"success", true}});
            // Only list reads get this far, because the update has returned above. The increment
            // stands first in the condition, so it also runs when reloadFails is false. Read 1
            // gives "pending"; read 2 gives "cancelled" or the error.
            if (++loads > 1 && reloadFails)
                return HttpReply::json({{"success", false}, {"error", "Database busy"}});
            return HttpReply::json(dealRows(loads > 1 ? QStringLiteral("cancelled") : QStringLiteral("pending")));
        });
        auto bloc = dealsBloc(backend);
        bloc->add(DealsLoadRequested{});
        QTRY_COMPARE(bloc->state().status, DealsStatus::Success);
        bloc->add(DealStatusUpdateRequested{3, QStringLiteral("cancelled")});
        // The second read is started by the bloc itself once the change is accepted; the test adds
        // no event for it.
        QTRY_COMPARE(loads, 2);
        if (reloadFails) {
            // The cards were on show: they stay, and the failure is a message.
            QTRY_COMPARE(bloc->state().refreshNotice.count, 1);
            // This reply carries its text under "error" instead of "message", and it reaches the
            // notice all the same.
            QCOMPARE(bloc->state().refreshNotice.message, QStringLiteral("Database busy"));
            QCOMPARE(bloc->state().status, DealsStatus::Success);
            // The service accepted the change, yet the card still says "pending": the new status
            // is taken from the second read, not written into the row by the bloc.
            QCOMPARE(bloc->state().items.first().status, QStringLiteral("pending"));
        } else {
            QTRY_COMPARE(bloc->state().items.first().status, QStringLiteral("cancelled"));
            QCOMPARE(bloc->state().status, DealsStatus::Success);
            QVERIFY(!bloc->state().updateErrorMessage);
        }
    }

    void buyerRequestFormReportsTheRefusal()
    {
        CatalogBackend backend;
        backend.service.reply(kCatalogPagesApi, {{"success", false}, {"message", "Title is too short"}});
        auto bloc =
            std::make_shared<BuyerRequestFormBloc>(std::make_shared<CreateBuyerRequestUseCase>(backend.repository));
        // The event carries no values, and the request is still sent: the refusal shown comes from
        // the service's reply.
        bloc->add(BuyerRequestFormSubmitRequested{});
        QCOMPARE(bloc->state().status, BuyerRequestFormStatus::Saving);
        QTRY_COMPARE(bloc->state().status, BuyerRequestFormStatus::Failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("Title is too short")));
        bloc->add(BuyerRequestFormSubmitRequested{});
        QCOMPARE(bloc->state().status, BuyerRequestFormStatus::Saving);
        // The old message is cleared as soon as the form is sent again, so it is not shown beside
        // Saving.
        QVERIFY(!bloc->state().errorMessage);
        // The same refusal comes back, which shows that a failed form can be submitted again.
        QTRY_COMPARE(bloc->state().status, BuyerRequestFormStatus::Failure);
    }
};

KIRU_TEST_MAIN(TestCatalogBlocs)
#include "tst_catalog_blocs.moc"
