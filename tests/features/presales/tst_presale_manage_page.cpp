/*
 * Drives the author's page for one presale through a fixture that answers its requests, and checks
 * the buttons, labels, messages and requests that result. A test first puts the campaign fields
 * and replies it wants into the fixture, then lets openManage push the page for presale 50 above
 * the list and wait for its load. Later edits to the fixture count from the next request on, which
 * the reload and retry tests depend on. Payout tests go on through openPayout to the amount
 * dialog, submit it and read the recorded request back. Each test builds its own fixture, so no
 * state passes between them.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/pages/catalog_list_pages.h"
#include "features/presales/presentation/pages/manage_presale_page.h"
#include "features/presales/presentation/widgets/presale_amount_dialog.h"
#include "presale_app_fixture.h"
#include "presale_author_fixture.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Returns once the load has succeeded, so campaign fields must be set in the fixture before this
// call. A test of a failing load has to open the page itself, because the wait for success would
// time out here.
ManagePresalePage *openManage(AuthorPresaleFixture &f)
{
    f.open<MyPresalesPage>(QStringLiteral("/my-presales"));
    auto *page = new ManagePresalePage(50);
    appPushPage(f.router().currentPage(), page);
    // The QTRY macros leave the enclosing function with a bare return, which does not compile in a
    // function that returns a value, so they sit in a void lambda. A wait that times out marks the
    // test failed and ends the lambda, while the helper still runs on to its own return.
    [&] {
        QTRY_VERIFY(f.router().currentPage() == page && page->isVisible());
        QTRY_COMPARE(page->bloc().state().status, PresaleManageStatus::success);
    }();
    return page;
}

// Keeps the order in which the page lists its buttons, so comparing the result with an expected
// list is strict about order as well as content.
QStringList buttonNames(ManagePresalePage *page)
{
    QStringList names;
    for (QPushButton *button : page->actionButtons())
        names << button->objectName();
    return names;
}

// Presses a payout button and returns its dialog once it shows.
PresaleAmountDialog *openPayout(ManagePresalePage *page, const QString &button)
{
    pressShown(page->findChild<QPushButton *>(button));
    PresaleAmountDialog *dialog = nullptr;
    [&] {
        // The expression is evaluated again at each poll, so the assignment inside it fetches the
        // dialog afresh until one is shown. The cast gives null for a missing window or one of
        // another type, which keeps the wait going.
        QTRY_VERIFY((dialog = qobject_cast<PresaleAmountDialog *>(shownTopLevel("presaleAmountDialog"))) != nullptr);
    }();
    return dialog;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table for the slot of
// the same name, which then runs once per row.
class TestPresaleManagePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyRowsWithAnIdOpenTheManagePage()
    {
        AuthorPresaleFixture f;
        auto *list = f.open<MyPresalesPage>(QStringLiteral("/my-presales"));
        QTRY_VERIFY(list->grid());
        CatalogBookCard *card = nullptr;
        // Both rows are tapped in turn before any page is looked for. The point is half the card's
        // width across and the same distance down, so it does not depend on the card's height.
        for (int index : {0, 1}) {
            QTRY_VERIFY((card = list->grid()->cardAt(index)) != nullptr && card->isVisible());
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
        }
        ManagePresalePage *page = nullptr;
        QTRY_VERIFY((page = f.page<ManagePresalePage>()) != nullptr);
        QCOMPARE(page->presaleId(), 50);
        // The row without an id opened nothing beneath it.
        appPop(page);
        QTRY_COMPARE(f.router().currentPage(), list);
    }

    void theFlagsDecideTheSteps_data()
    {
        // The payout buttons follow their own flags rather than an active status: a rejected
        // campaign that has started still offers the advance, and a draft whose book was received
        // offers the full payout beside its approval step.
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("received");
        QTest::addColumn<bool>("advanceAsked");
        QTest::addColumn<bool>("fullAsked");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("draft") << "draft" << false << false << false << false << QStringList{"presaleSubmitApproval"};
        QTest::newRow("active, not started")
            << "active" << false << false << false << false << QStringList{"presaleMarkStarted"};
        QTest::newRow("active, started and received")
            << "active" << true << true << false << false << QStringList{"presaleRequestAdvance", "presaleRequestFull"};
        // Started and received are still true here; the two "asked" flags alone take both buttons
        // away, which leaves an active campaign without a step.
        QTest::newRow("both payouts asked") << "active" << true << true << true << true << QStringList{};
        QTest::newRow("pending") << "pending" << false << false << false << false << QStringList{};
        QTest::newRow("draft with the book received")
            << "draft" << false << true << false << false << QStringList{"presaleSubmitApproval", "presaleRequestFull"};
        QTest::newRow("rejected, started")
            << "rejected" << true << false << false << false << QStringList{"presaleRequestAdvance"};
    }
    void theFlagsDecideTheSteps()
    {
        QFETCH(QString, status);
        QFETCH(bool, started);
        QFETCH(bool, received);
        QFETCH(bool, advanceAsked);
        QFETCH(bool, fullAsked);
        QFETCH(QStringList, buttons);
        // The row's five fields overwrite those of the fixture's campaign before the page loads
        // it. An expected empty list means that no button may be there at all.
        AuthorPresaleFixture f;
        f.presale.insert("status", status);
        f.presale.insert("publication_started", started);
        f.presale.insert("book_received_by_platform", received);
        f.presale.insert("advance_payment_requested", advanceAsked);
        f.presale.insert("full_payment_requested", fullAsked);
        ManagePresalePage *page = openManage(f);
        QCOMPARE(buttonNames(page), buttons);
    }

    void theSummaryAndTheOrdersRead()
    {
        AuthorPresaleFixture f;
        // The first order carries no buyer_name, so its label falls back to the order id and reads
        // "Buyer #57", while the second shows the name it was given.
        f.ordersReply = HttpReply::json(
            {{"success", true},
             {"items",
              QJsonArray{
                  QJsonObject{{"order_id", 57}, {"quantity", 2}, {"total_amount", 700}, {"payment_status", "paid"}},
                  QJsonObject{{"order_id", 58},
                              {"buyer_name", "Hanna"},
                              {"quantity", 1},
                              {"total_amount", 350},
                              {"payment_status", "pending"}}}}});
        ManagePresalePage *page = openManage(f);
        QCOMPARE(labelText(page, "presaleSummaryOrders"), QStringLiteral("2"));
        QCOMPARE(labelText(page, "presaleSummaryLocked"), QStringLiteral("ETB 100.00"));
        // The same total of 140.00 is behind the advance limit in aPayoutIsBoundByItsMaximum: 140
        // x 0.5 = 70.00.
        QCOMPARE(labelText(page, "presaleSummaryTotal"), QStringLiteral("ETB 140.00"));
        QCOMPARE(labelText(page, "presaleSummaryStarted"), QStringLiteral("No"));
        QStringList buyers;
        QStringList lines;
        for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("presaleOrderBuyer")))
            buyers << label->text();
        for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("presaleOrderLine")))
            lines << label->text();
        QCOMPARE(buyers, (QStringList{"Buyer #57", "Hanna"}));
        QCOMPARE(lines.first(), QStringLiteral("Qty 2 \u00B7 ETB 700.00"));
        saveSnapshot(f.app.get(), QStringLiteral("presale_manage"));
    }

    void failedOrdersSayWhyWithARetry()
    {
        // The orders are fetched apart from the campaign: openManage still sees the page succeed
        // while the orders request fails with a 500, so the error belongs to the orders section
        // and not to the whole page.
        AuthorPresaleFixture f;
        f.ordersReply = HttpReply::json({{"success", false}, {"message", "Orders are unavailable"}}, 500);
        ManagePresalePage *page = openManage(f);
        ErrorView *error = nullptr;
        QTRY_VERIFY((error = page->findChild<ErrorView *>(QStringLiteral("presaleOrdersError"))) != nullptr);
        QCOMPARE(error->message(), QStringLiteral("Orders are unavailable"));
        // A failure must not pass for an empty list, so the "no orders" label has to be absent
        // until the service has really answered with no items.
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("presaleNoOrders")));
        // The new reply has to be in place before the retry is pressed, as the press sends the
        // request.
        f.ordersReply = HttpReply::json({{"success", true}, {"items", QJsonArray()}});
        pressShown(error->retryButton());
        QTRY_VERIFY(page->findChild<QLabel *>(QStringLiteral("presaleNoOrders")));
        // One request came from opening the page and one from the retry.
        QCOMPARE(f.actionCount(QStringLiteral("presale_orders_for_author")), 2);
    }

    void aFailedLoadShowsItsTextWithoutRetry()
    {
        // The page is pushed by hand because openManage waits for success, and this load has to
        // end in failure.
        AuthorPresaleFixture f;
        f.reply("presale_detail", {{"success", false}, {"message", "Presale not found"}}, 404);
        f.open<MyPresalesPage>(QStringLiteral("/my-presales"));
        auto *page = new ManagePresalePage(50);
        appPushPage(f.router().currentPage(), page);
        QTRY_COMPARE(page->bloc().state().status, PresaleManageStatus::failure);
        QTRY_COMPARE(labelText(page, "presaleManageError"), QStringLiteral("Presale not found"));
        // The service's text stands in a plain label. The missing ErrorView, the widget whose
        // retry button the orders test presses, shows that no retry is offered.
        QVERIFY(!page->findChild<ErrorView *>());
    }

    void aStepShowsItsMessageAndReloads()
    {
        AuthorPresaleFixture f;
        // Holding the answer back for 200 ms leaves time to see the step in flight with its button
        // disabled, and to change the campaign before the page asks for it again.
        f.stepReply.delayMs = 200;
        ManagePresalePage *page = openManage(f);
        pressShown(page->findChild<QPushButton *>(QStringLiteral("presaleSubmitApproval")));
        QTRY_VERIFY(page->bloc().state().actionInFlight);
        QVERIFY(!page->actionButtons().first()->isEnabled());
        // From here the service reports a pending campaign, but the page goes on showing the draft
        // it loaded until the step's answer makes it reload.
        f.presale.insert("status", "pending");
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Done"));
        QCOMPARE(currentSnackBarTone(page), SnackBarTone::success);
        // The first load and the one after the step make two; waiting for the count keeps the
        // status check below from passing on the state of the first load.
        QTRY_COMPARE(f.actionCount(QStringLiteral("presale_detail")), 2);
        QTRY_COMPARE(page->bloc().state().status, PresaleManageStatus::success);
        QCOMPARE(f.lastOf(QStringLiteral("submit_approval")).json().value("presale_id").toInt(), 50);
        // The reloaded campaign decides: a pending one offers nothing.
        QTRY_VERIFY(page->actionButtons().isEmpty());
    }

    void aFailedStepKeepsTheData()
    {
        AuthorPresaleFixture f;
        // The 400 carries its own message, which must reach the snack bar word for word.
        f.stepReply = HttpReply::json({{"success", false}, {"message", "Not a draft any more"}}, 400);
        ManagePresalePage *page = openManage(f);
        pressShown(page->findChild<QPushButton *>(QStringLiteral("presaleSubmitApproval")));
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Not a draft any more"));
        QCOMPARE(currentSnackBarTone(page), SnackBarTone::error);
        QTRY_VERIFY(page->actionButtons().first()->isEnabled());
        QCOMPARE(page->bloc().state().status, PresaleManageStatus::success);
        QCOMPARE(labelText(page, "presaleSummaryTotal"), QStringLiteral("ETB 140.00"));
        // A refused step changes nothing at the service, so the page keeps its figures and the
        // load from opening it remains the sole one.
        QCOMPARE(f.actionCount(QStringLiteral("presale_detail")), 1);
    }

    // ---- the payout dialog
    void aPayoutIsBoundByItsMaximum_data()
    {
        // An empty error means that the amount is accepted. The limit is inclusive: with a maximum
        // of 70.00, typing 70 passes and 70.01 is refused. With nothing to pay the field starts
        // out empty instead of showing 0.00.
        QTest::addColumn<double>("locked");
        QTest::addColumn<QString>("prefill");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing to pay") << 0.0 << ""
                                        << "10"
                                        << "Cannot exceed ETB 0.00";
        QTest::newRow("above the maximum") << 100.0 << "70.00"
                                           << "70.01"
                                           << "Cannot exceed ETB 70.00";
        QTest::newRow("the maximum itself") << 100.0 << "70.00"
                                            << "70"
                                            << "";
        QTest::newRow("zero") << 100.0 << "70.00"
                              << "0"
                              << "Must be greater than 0";
    }
    void aPayoutIsBoundByItsMaximum()
    {
        QFETCH(double, locked);
        QFETCH(QString, prefill);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        AuthorPresaleFixture f;
        f.presale.insert("status", "active");
        f.presale.insert("publication_started", true);
        f.presale.insert("locked_funds", locked);
        // The total counts the advance as well as the locked funds, so the advance has to go too
        // for the maximum to come out as 0.00.
        if (locked == 0)
            f.presale.remove("advance_payment_amount");
        ManagePresalePage *page = openManage(f);
        PresaleAmountDialog *dialog = openPayout(page, QStringLiteral("presaleRequestAdvance"));
        QCOMPARE(dialog->amountField()->text(), prefill);
        dialog->amountField()->setText(typed);
        dialog->notesField()->setText(QStringLiteral("   "));
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        // A refused amount leaves the dialog open with the error at its field. Cancelling and
        // waiting for it to close comes before the count, so the zero covers the dialog's whole
        // life.
        if (!error.isEmpty()) {
            QCOMPARE(dialog->amountField()->shownError(), error);
            QVERIFY(dialog->isVisible());
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            QTRY_VERIFY(!shownTopLevel("presaleAmountDialog"));
            QCOMPARE(f.actionCount(QStringLiteral("request_advance_payment")), 0);
            return;
        }
        // The request has to be recorded before lastOf can read its body.
        QTRY_COMPARE(f.actionCount(QStringLiteral("request_advance_payment")), 1);
        const QJsonObject body = f.lastOf(QStringLiteral("request_advance_payment")).json();
        QCOMPARE(body.value("requested_amount").toDouble(), 70.0);
        // Notes of blanks are none.
        QVERIFY(!body.contains("request_notes"));
    }

    // Odd cents: the maximum offered is the true one rounded down, so the
    // amount filled in passes a service that checks it against the true
    // maximum (total x 0.5 for the advance, total less the advance for the
    // full payment), as the web service does.
    void aPayoutOfferedIsOneTheServiceGrants_data()
    {
        // The offer is cut to whole cents, not rounded to the nearest. Half of 1000.07 is 500.035,
        // so 500.03 is offered; 500.04 would be above the true maximum and be refused.
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("locked");
        QTest::addColumn<double>("advance");
        QTest::addColumn<QString>("offered");
        QTest::newRow("half of 1000.07") << "presaleRequestAdvance" << 1000.07 << 0.0 << "500.03";
        QTest::newRow("half of 333.33") << "presaleRequestAdvance" << 333.33 << 0.0 << "166.66";
        // Half of 1000.14 is 500.07 to the cent, so cutting down must not lose a cent to the
        // binary form of the number.
        QTest::newRow("half of whole cents") << "presaleRequestAdvance" << 1000.14 << 0.0 << "500.07";
        QTest::newRow("full of half a cent") << "presaleRequestFull" << 333.335 << 0.0 << "333.33";
        // In binary 0.7 + 0.1 comes out just under 0.8, yet taking the 0.1 off again must still
        // offer 0.70 and not 0.69.
        QTest::newRow("full less an advance") << "presaleRequestFull" << 0.7 << 0.1 << "0.70";
        QTest::newRow("full less an odd advance") << "presaleRequestFull" << 700.07 << 300.05 << "700.07";
    }
    void aPayoutOfferedIsOneTheServiceGrants()
    {
        QFETCH(QString, button);
        QFETCH(double, locked);
        QFETCH(double, advance);
        QFETCH(QString, offered);
        // The button decides the action to answer, the maximum that applies and whether the book
        // counts as received, which the full payout needs to be offered.
        const bool full = button == QLatin1String("presaleRequestFull");
        const QString action =
            full ? QStringLiteral("request_full_payment") : QStringLiteral("request_advance_payment");
        AuthorPresaleFixture f;
        // The campaign is replaced as a whole, not edited, so the row's locked funds and advance
        // are the amounts the page works from.
        f.presale = QJsonObject{{"presale_id", 50},
                                {"title", "Market Day"},
                                {"status", "active"},
                                {"locked_funds", locked},
                                {"publication_started", true},
                                {"book_received_by_platform", full},
                                {"advance_payment_requested", advance > 0},
                                {"advance_payment_amount", advance}};
        f.answers.insert(action, [locked, advance, full](const HttpRequest &request) {
            const double total = locked + advance;
            const double maximum = full ? total - advance : total * 0.5;
            // The tolerance absorbs binary rounding in the sum and is far smaller than a cent, so
            // an offer one cent too high is still refused.
            if (request.json().value("requested_amount").toDouble() > maximum + 1e-9)
                return HttpReply::json({{"success", false}, {"message", "The amount exceeds the maximum"}}, 400);
            return HttpReply::json({{"success", true}, {"message", "Granted"}});
        });
        ManagePresalePage *page = openManage(f);
        PresaleAmountDialog *dialog = openPayout(page, button);
        QVERIFY(dialog);
        bool toldMaximum = false;
        // The maximum must be told in the same digits as the amount filled in, so the whole label
        // text is compared.
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            toldMaximum = toldMaximum || label->text() == QStringLiteral("Maximum available: ETB ") + offered;
        QVERIFY2(toldMaximum, qPrintable(offered));
        QCOMPARE(dialog->amountField()->text(), offered);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(f.actionCount(action), 1);
        QCOMPARE(f.lastOf(action).json().value("requested_amount").toDouble(), offered.toDouble());
        // This text comes from the success branch of the answer above, so seeing it proves that
        // the untouched prefilled amount was granted.
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Granted"));
    }
};

// The test class is declared in a source file, so moc's output for it is included after the class.
KIRU_TEST_MAIN(TestPresaleManagePage)
#include "tst_presale_manage_page.moc"
