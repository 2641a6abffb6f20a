/*
 * Drives the owner's rentals hub through the full app and checks both the widgets and the requests
 * that reach the fake service. A test sets up replies or delays, opens the hub at a location,
 * clicks a card or switch, answers the dialog if there is one, then waits for the snack bar and
 * the reload. Successful actions load the hub again and refused ones do not, so the count of hub
 * loads is the main signal. Replies are asynchronous, so results are awaited, and plain checks are
 * used for what must already hold at that moment. Delays per id keep one action running while
 * another finishes.
 */
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/images/kiru_network_image.h"
#include "core/widgets/snack_bar.h"
#include "core/widgets/toggle_switch.h"
#include "features/rentals/presentation/pages/my_rentals_page.h"
#include "features/rentals/presentation/pages/rental_detail_page.h"
#include "features/rentals/presentation/pages/rental_form_page.h"
#include "features/rentals/presentation/states/my_rentals_bloc.h"
#include "features/rentals/presentation/widgets/my_rental_tile.h"
#include "features/rentals/presentation/widgets/rental_transaction_card.h"
#include "features/rentals/presentation/widgets/screenshot_viewer_dialog.h"
#include "my_rentals_app.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Returns the page once its listings have left the loading state, whichever tab the location
// selects. The result is null if the page did not open, so callers check it before use.
MyRentalsPage *openHub(MyRentalsApp &app, const QString &location = QStringLiteral("/rentals/mine"))
{
    auto *page = app.open<MyRentalsPage>(location);
    // On failure QTRY_VERIFY leaves with a bare return, which a function returning a pointer
    // cannot contain, so it sits in a void lambda. After a timeout the page is still returned,
    // with the failure recorded.
    if (page)
        [&] { QTRY_VERIFY(page->body(MyRentalsPage::listingsTab)->status() > BodyStatus::loading); }();
    return page;
}

// Tests look the card up again for each step instead of keeping the pointer, so they don't depend
// on a card outliving a reload. Null means no card has that transaction id.
RentalTransactionCard *requestCard(MyRentalsPage *page, int transactionId)
{
    for (auto *card : page->body(MyRentalsPage::requestsTab)->findChildren<RentalTransactionCard *>()) {
        if (card->transactionId() == transactionId)
            return card;
    }
    return nullptr;
}

// Only visible controls count, since a set of controls may exist for an offer without being on
// screen. Null therefore also means the offer is not shown yet, and callers wait for it.
MyRentalControls *offerControls(MyRentalsPage *page, int rentalBookId)
{
    for (auto *controls : page->body(MyRentalsPage::listingsTab)->findChildren<MyRentalControls *>()) {
        if (controls->rentalBookId() == rentalBookId && controls->isVisible())
            return controls;
    }
    return nullptr;
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in `_data` supplies the rows for the
// slot of the same name. Every test that needs the app builds its own, so replies, delays and load
// counts start fresh.
class TestMyRentalsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheTabItsQueryNames_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("tab");
        QTest::newRow("requests") << "/rentals/mine?tab=requests" << int(MyRentalsPage::requestsTab);
        QTest::newRow("renting") << "/rentals/mine?tab=renting" << int(MyRentalsPage::rentingTab);
        // The tab name is matched with its case, so "Requests" is not recognized and the page
        // falls back to the listings, just as with no tab.
        QTest::newRow("a capital letter") << "/rentals/mine?tab=Requests" << int(MyRentalsPage::listingsTab);
        QTest::newRow("no tab") << "/rentals/mine" << int(MyRentalsPage::listingsTab);
    }
    void opensOnTheTabItsQueryNames()
    {
        QFETCH(QString, location);
        QFETCH(int, tab);
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app, location);
        QVERIFY(page);
        QCOMPARE(page->tabBar()->currentIndex(), tab);
        QCOMPARE(page->tabBar()->tabText(0), QStringLiteral("Listings"));
        QCOMPARE(page->tabBar()->tabText(2), QStringLiteral("Renting"));
    }

    void theRequestsTabCountsOnlyPendingRequests_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("label");
        // With nothing pending the label has no number at all, not "(0)".
        QTest::newRow("none pending") << QStringList{"active", "returned", "rejected"} << "Requests";
        // Both "pending_approval" and "pending" count: two of the first and one of the second make
        // 3, while the active and returned rows add nothing.
        QTest::newRow("three pending among others")
            << QStringList{"pending_approval", "active", "pending", "pending_approval", "returned"} << "Requests (3)";
    }
    void theRequestsTabCountsOnlyPendingRequests()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QString, label);
        MyRentalsApp app;
        QJsonArray incoming;
        for (qsizetype i = 0; i < statuses.size(); ++i)
            incoming.append(ownerRequest(int(100 + i), 11, statuses.at(i)));
        // Replaces the default requests and must come before the hub is opened, since the page
        // gets whatever the service holds at load time.
        app.hub.insert("incoming", incoming);
        MyRentalsPage *page = openHub(app);
        QVERIFY(page);
        QCOMPARE(page->tabBar()->tabText(MyRentalsPage::requestsTab), label);
    }

    // The buttons follow the status: a pending request offers approve and reject, an active one
    // offers return, and a returned one offers neither approve nor return. A missing screenshot
    // takes away the picture but not the approval.
    void requestCardsShowTheOwnersActionsAndTheSettlement()
    {
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app, QStringLiteral("/rentals/mine?tab=requests"));
        QVERIFY(page);
        RentalTransactionCard *pending = requestCard(page, 71);
        RentalTransactionCard *withoutShot = requestCard(page, 72);
        RentalTransactionCard *active = requestCard(page, 73);
        RentalTransactionCard *returned = requestCard(page, 74);
        QVERIFY(pending && withoutShot && active && returned);
        QVERIFY(pending->approveButton() && pending->rejectButton() && !pending->returnButton());
        QVERIFY(pending->screenshot());
        QVERIFY(withoutShot->approveButton() && !withoutShot->screenshot());
        QVERIFY(active->returnButton() && !active->approveButton());
        QVERIFY(!returned->approveButton() && !returned->returnButton());
        // The sample figures agree with each other: 4 days at 15 make a fee of 60, and the deposit
        // of 500 less 60 leaves 440.
        QCOMPARE(returned->findChild<QLabel *>("rentalSettlement")->text(),
                 QStringLiteral("4 days · Fee 60 ETB · Refund 440 ETB"));
        QCOMPARE(pending->findChild<QLabel *>("rentalTransactionTerms")->text(),
                 QStringLiteral("Deposit 500 ETB · 15 ETB/day"));
        saveSnapshot(app.app.get(), QStringLiteral("my_rentals_requests"));

        // The renter's side of a pending request: no screenshot, no buttons.
        page->tabBar()->setCurrentIndex(MyRentalsPage::rentingTab);
        // Request 81 does carry a screenshot path, so the missing picture comes from the renter's
        // side of the page and not from missing data.
        const auto renting = page->body(MyRentalsPage::rentingTab)->findChildren<RentalTransactionCard *>();
        QCOMPARE(renting.size(), 1);
        QVERIFY(!renting.first()->screenshot() && !renting.first()->approveButton());
    }

    void aSettlementNeedsAReturnWithARefund_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QJsonObject>("amounts");
        QTest::addColumn<QString>("line");
        const QJsonObject all{{"refund_amount", 440}, {"rental_cost", 60}, {"days_rented", 4}};
        // Cost and days alone give an empty line; the refund is what makes a settlement.
        QTest::newRow("returned without a refund")
            << "returned" << QJsonObject{{"rental_cost", 60}, {"days_rented", 4}} << "";
        QTest::newRow("active with a refund") << "active" << all << "";
        // Parts without a value are left out together with their separators, so a refund of 500
        // alone reads "Refund 500 ETB".
        QTest::newRow("returned, refund only") << "returned" << QJsonObject{{"refund_amount", 500}} << "Refund 500 ETB";
    }
    void aSettlementNeedsAReturnWithARefund()
    {
        QFETCH(QString, status);
        QFETCH(QJsonObject, amounts);
        QFETCH(QString, line);
        // Calls the formatting function directly, without the app. Only amounts named in the row
        // are set, so a missing one stays as the entity starts out and is not turned into a zero.
        RentalTransactionEntity transaction;
        transaction.status = status;
        if (amounts.contains("refund_amount"))
            transaction.refundAmount = amounts.value("refund_amount").toDouble();
        if (amounts.contains("rental_cost"))
            transaction.rentalCost = amounts.value("rental_cost").toDouble();
        if (amounts.contains("days_rented"))
            transaction.daysRented = amounts.value("days_rented").toInt();
        QCOMPARE(rentalSettlementLine(transaction), line);
    }

    // The dialog is opened twice, first cancelled and then confirmed. The body must hold the
    // transaction id and nothing else, and the second hub load shows that success refreshes the
    // lists.
    void approveSendsTheTransactionAndReloads()
    {
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app, QStringLiteral("/rentals/mine?tab=requests"));
        QVERIFY(page);
        QTest::mouseClick(requestCard(page, 71)->approveButton(), Qt::LeftButton);
        // Cancel sends nothing.
        MyRentalsApp::answerDialog(QStringLiteral("rentalApproveDialog"), QStringLiteral("cancelButton"));
        QTest::mouseClick(requestCard(page, 71)->approveButton(), Qt::LeftButton);
        MyRentalsApp::answerDialog(QStringLiteral("rentalApproveDialog"), QStringLiteral("confirmButton"));
        QTRY_COMPARE(app.requests(QStringLiteral("approve_request")).size(), 1);
        QCOMPARE(app.requests(QStringLiteral("approve_request")).first().json(), QJsonObject({{"transaction_id", 71}}));
        QTRY_COMPARE(currentSnackBarText(app.app.get()), QStringLiteral("Done: approve_request"));
        QTRY_COMPARE(app.hubLoads(), 2);
    }

    void rejectWithABlankReasonLeavesTheReasonOut()
    {
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app, QStringLiteral("/rentals/mine?tab=requests"));
        QVERIFY(page);
        QTest::mouseClick(requestCard(page, 72)->rejectButton(), Qt::LeftButton);
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = MyRentalsApp::shownDialog(QStringLiteral("rentalRejectDialog"))));
        // Three spaces are typed rather than nothing, so the test covers trimming as well as an
        // empty field.
        QTest::keyClicks(dialog->findChild<KiruTextField *>("rentalRejectReason")->editor(), "   ");
        MyRentalsApp::answerDialog(QStringLiteral("rentalRejectDialog"), QStringLiteral("rentalRejectConfirm"));
        QTRY_COMPARE(app.requests(QStringLiteral("reject_request")).size(), 1);
        // Whole objects are compared, so a `reason` key with an empty value would fail here too.
        QCOMPARE(app.requests(QStringLiteral("reject_request")).first().json(), QJsonObject({{"transaction_id", 72}}));
        QTRY_COMPARE(app.hubLoads(), 2);
    }

    void markReturnedConfirmsAndReloads()
    {
        MyRentalsApp app;
        // The reply is held for 400 ms so that the busy text and the disabled button can be seen
        // before the answer replaces them.
        app.actionDelays.insert(73, 400);
        MyRentalsPage *page = openHub(app, QStringLiteral("/rentals/mine?tab=requests"));
        QVERIFY(page);
        QTest::mouseClick(requestCard(page, 73)->returnButton(), Qt::LeftButton);
        MyRentalsApp::answerDialog(QStringLiteral("rentalReturnDialog"), QStringLiteral("confirmButton"));
        QTRY_COMPARE(requestCard(page, 73)->returnButton()->text(), QStringLiteral("Processing…"));
        QVERIFY(!requestCard(page, 73)->returnButton()->isEnabled());
        QTRY_COMPARE(currentSnackBarText(app.app.get()), QStringLiteral("Done: return_rental"));
        QTRY_COMPARE(app.hubLoads(), 2);
    }

    // A second action's answer must not re-enable a card whose own action
    // still runs, and a refusal keeps the lists without a reload.
    void aFailedActionReEnablesOnlyItsOwnCard()
    {
        MyRentalsApp app;
        // The approval of 71 stays open for two seconds, while the return of 73 has no delay and
        // is refused first. All checks up to the last one must run within that gap.
        app.actionDelays.insert(71, 2000);
        app.actionReplies.insert(QStringLiteral("return_rental"),
                                 {{"success", false}, {"message", "Rental is not active"}});
        MyRentalsPage *page = openHub(app, QStringLiteral("/rentals/mine?tab=requests"));
        QVERIFY(page);
        QTest::mouseClick(requestCard(page, 71)->approveButton(), Qt::LeftButton);
        MyRentalsApp::answerDialog(QStringLiteral("rentalApproveDialog"), QStringLiteral("confirmButton"));
        QTRY_VERIFY(!requestCard(page, 71)->approveButton()->isEnabled());
        // The whole card is busy, not just the pressed button: rejecting must be blocked while the
        // approval is on its way.
        QVERIFY(!requestCard(page, 71)->rejectButton()->isEnabled());
        QTest::mouseClick(requestCard(page, 73)->returnButton(), Qt::LeftButton);
        MyRentalsApp::answerDialog(QStringLiteral("rentalReturnDialog"), QStringLiteral("confirmButton"));

        QTRY_COMPARE(currentSnackBarText(app.app.get()), QStringLiteral("Rental is not active"));
        QTRY_VERIFY(requestCard(page, 73)->returnButton()->isEnabled());
        QVERIFY(!requestCard(page, 71)->approveButton()->isEnabled());
        QCOMPARE(page->body(MyRentalsPage::requestsTab)->status(), BodyStatus::content);
        // Still the load from opening the page: the refusal has come and the approval has not, so
        // nothing may have reloaded yet.
        QCOMPARE(app.hubLoads(), 1);
        // The approval's own answer ends its wait, and only success reloads.
        QTRY_COMPARE_WITH_TIMEOUT(app.hubLoads(), 2, 10000);
    }

    void twoEqualMessagesShowTwoSnackBars()
    {
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app, QStringLiteral("/rentals/mine?tab=requests"));
        QVERIFY(page);
        // Each round adds one load to the first, so the counts are 2 and then 3. The second round
        // sends the same text again, which would go unseen if equal messages were treated as no
        // change.
        for (int round = 1; round <= 2; ++round) {
            QTRY_VERIFY(requestCard(page, 71) && requestCard(page, 71)->approveButton()->isEnabled());
            QTest::mouseClick(requestCard(page, 71)->approveButton(), Qt::LeftButton);
            MyRentalsApp::answerDialog(QStringLiteral("rentalApproveDialog"), QStringLiteral("confirmButton"));
            QTRY_COMPARE(currentSnackBarText(app.app.get()), QStringLiteral("Done: approve_request"));
            // The first bar has to go before the next round, or its text would satisfy the second
            // round's check by itself.
            hideCurrentSnackBar(app.app.get());
            QTRY_COMPARE(app.hubLoads(), round + 1);
            // Waits for the reloaded list to be shown, not just requested, before the next round
            // looks for the card.
            QTRY_COMPARE(page->body(MyRentalsPage::requestsTab)->status(), BodyStatus::content);
        }
        QTRY_COMPARE(currentSnackBarText(app.app.get()), QString());
    }

    void theSwitchAsksForTheStatusOfItsNewPosition_data()
    {
        QTest::addColumn<int>("offer");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("asked");
        QTest::newRow("unavailable switched on") << 12 << false << "available";
        // Offer 13 has a null status. It counts as off, so the switch asks for "available" like an
        // unavailable offer does.
        QTest::newRow("no status switched on") << 13 << false << "available";
        QTest::newRow("available switched off") << 11 << true << "unavailable";
    }
    void theSwitchAsksForTheStatusOfItsNewPosition()
    {
        QFETCH(int, offer);
        QFETCH(bool, on);
        QFETCH(QString, asked);
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app);
        QVERIFY(page);
        QTRY_VERIFY(offerControls(page, offer));
        ToggleSwitch *toggle = offerControls(page, offer)->availability();
        // Checks the starting position first, since the status asked for is the opposite of it:
        // off asks for "available", on asks for "unavailable".
        QCOMPARE(toggle->isChecked(), on);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_COMPARE(app.requests(QStringLiteral("update_status")).size(), 1);
        QCOMPARE(app.requests(QStringLiteral("update_status")).first().json(),
                 QJsonObject({{"rental_book_id", offer}, {"status", asked}}));
        QTRY_COMPARE(app.hubLoads(), 2);
    }

    void twoTogglesStayBusyUntilTheirOwnReplies()
    {
        MyRentalsApp app;
        // Both changes are refused, but the answer for 12 comes two seconds later than the one for
        // 11, so the first refusal arrives while 12 is still waiting.
        app.actionDelays.insert(12, 2000);
        app.actionReplies.insert(QStringLiteral("update_status"),
                                 {{"success", false}, {"message", "Could not change the status"}});
        MyRentalsPage *page = openHub(app);
        QVERIFY(page);
        QTRY_VERIFY(offerControls(page, 12) && offerControls(page, 11));
        QTest::mouseClick(offerControls(page, 12)->availability(), Qt::LeftButton);
        QTRY_VERIFY(!offerControls(page, 12)->availability()->isEnabled());
        QTest::mouseClick(offerControls(page, 11)->availability(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(app.app.get()), QStringLiteral("Could not change the status"));
        QTRY_VERIFY(offerControls(page, 11)->availability()->isEnabled());
        // Offer 11 was on and the click turned it off; after the refusal it must show on again,
        // matching the status the service still holds.
        QVERIFY(offerControls(page, 11)->availability()->isChecked());
        // The refusal for 11 must not release 12, whose own reply is still due, and 13 was never
        // touched. This has to run before the two seconds are over.
        QVERIFY(!offerControls(page, 12)->availability()->isEnabled());
        QVERIFY(offerControls(page, 13)->availability()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(offerControls(page, 12)->availability()->isEnabled(), 10000);
        QCOMPARE(app.hubLoads(), 1);
    }

    void listingsAreCardsWhenWideAndRowsWhenNarrow()
    {
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app);
        QVERIFY(page);
        QTRY_VERIFY(page->findChild<CatalogGridView *>("myRentalsGrid"));
        auto *grid = page->findChild<CatalogGridView *>("myRentalsGrid");
        QTRY_VERIFY(grid->cardAt(0) != nullptr);
        QCOMPARE(grid->cardAt(0)->shownBadge(), QStringLiteral("available"));
        QCOMPARE(grid->cardAt(0)->shownPrice(), QStringLiteral("15 ETB/day"));
        QTRY_VERIFY(grid->cardAt(2) != nullptr);
        // A null status gives no badge, not a placeholder text.
        QCOMPARE(grid->cardAt(2)->shownBadge(), QString());
        saveSnapshot(app.app.get(), QStringLiteral("my_rentals_listings_wide"));

        // The same loaded page is narrowed, so the layout must switch while running and not only
        // when it opens.
        app.app->resize(420, 800);
        QTRY_VERIFY(page->findChild<QWidget *>("myRentalsListingsList"));
        QStringList lines;
        for (auto *line : page->findChildren<QLabel *>("myRentalLine"))
            lines << line->text();
        // The rows keep the order of the hub's books. The third has no status but keeps both
        // separators, which leaves two spaces between the dots.
        QCOMPARE(lines, QStringList({"Bealu Girma · available · 15 ETB/day", "Bealu Girma · unavailable · 15 ETB/day",
                                     "Bealu Girma ·  · 15 ETB/day"}));
        saveSnapshot(app.app.get(), QStringLiteral("my_rentals_listings_narrow"));
    }

    void theScreenshotOpensInAViewerAndPicturesGoWithoutTheToken()
    {
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app, QStringLiteral("/rentals/mine?tab=requests"));
        QVERIFY(page);
        KiruNetworkImage *shot = requestCard(page, 71)->screenshot();
        QTRY_COMPARE(shot->status(), RemoteImage::Status::loaded);
        // The click goes to the picture's parent widget, which is the part that opens the viewer.
        QTest::mouseClick(shot->parentWidget(), Qt::LeftButton);
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = MyRentalsApp::shownDialog(QStringLiteral("rentalScreenshotDialog"))));
        auto *viewer = dialog->findChild<PanZoomImageView *>();
        QVERIFY(viewer);
        QTRY_COMPARE(viewer->status(), RemoteImage::Status::loaded);
        saveSnapshot(dialog, QStringLiteral("rental_screenshot_viewer"));
        const QPointF centre(viewer->width() / 2.0, viewer->height() / 2.0);
        viewer->zoomTo(2, centre);
        QCOMPARE(viewer->zoom(), 2.0);
        // Panning stops where the picture's edge would leave a gap.
        viewer->panBy(QPointF(100000, 0));
        // At zoom 2 the picture overhangs by half the viewer's width on each side. For a viewer
        // 600 wide the pan stops at 300, however far the drag goes.
        QCOMPARE(viewer->pan().x(), viewer->width() / 2.0);
        // A request far beyond the range is held at the maximum, not ignored.
        viewer->zoomTo(100, centre);
        QCOMPARE(viewer->zoom(), PanZoomImageView::kMaxZoom);
        MyRentalsApp::answerDialog(QStringLiteral("rentalScreenshotDialog"), QStringLiteral("rentalScreenshotClose"));

        // The screenshot and the covers: the covers in view may still be on
        // their way on a busy machine (the screenshot's address is fetched once).
        const auto pictureRequests = [&app] {
            QList<HttpRequest> pictures;
            for (const HttpRequest &request : app.service.requests()) {
                if (request.path.startsWith(QStringLiteral("/media/")))
                    pictures.append(request);
            }
            return pictures;
        };
        QTRY_VERIFY(pictureRequests().size() >= 2);
        for (const HttpRequest &request : pictureRequests())
            QVERIFY2(request.header("authorization").isEmpty(), qPrintable(request.path));
        // The counterpart to the loop above: the hub request does carry the header, so its absence
        // on pictures is not just the result of being signed out.
        QVERIFY(!app.requests(QStringLiteral("mine")).first().header("authorization").isEmpty());
    }

    void theHubReloadsAfterASaveNotAfterBack()
    {
        MyRentalsApp app;
        MyRentalsPage *page = openHub(app);
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QPushButton *>("myRentalsCreate"), Qt::LeftButton);
        RentalFormPage *form = nullptr;
        QTRY_VERIFY((form = app.page<RentalFormPage>()) && form->isVisible());
        app.router().pop();
        QTRY_COMPARE(app.page<MyRentalsPage>(), page);
        // A wait for a count of 1 would pass at once, so a fixed pause gives an unwanted reload
        // time to show up.
        QTest::qWait(50); // nothing to wait for: a reload would start at once
        QCOMPARE(app.hubLoads(), 1);

        QTRY_VERIFY(offerControls(page, 12) || page->findChild<CatalogGridView *>("myRentalsGrid"));
        auto *grid = page->findChild<CatalogGridView *>("myRentalsGrid");
        QTRY_VERIFY(grid && grid->cardAt(1));
        // Card 1 is the second book, id 12, which is why the edit location below holds 12.
        QTest::mouseClick(grid->cardAt(1)->actions()->findChild<QPushButton *>("myRentalEdit"), Qt::LeftButton);
        // Waits for the fields and not just the page, because the form must have them before it is
        // submitted.
        QTRY_VERIFY((form = app.page<RentalFormPage>()) && form->fields());
        QCOMPARE(app.router().location(), QStringLiteral("/rentals/12/edit"));
        form->submit();
        QTRY_VERIFY(app.page<RentalDetailPage>());
        // The detail page opens with the id from the save reply, 55, and not with the edited id
        // 12.
        QCOMPARE(app.router().location(), QStringLiteral("/rentals/55"));
        // Back on the hub: the save is listed, loaded once more.
        app.router().pop();
        // A single pop leads from the detail page to the hub, so the form is no longer between
        // them. The page is the same object as before, which means the second load is a refresh
        // and not a newly built page.
        QTRY_COMPARE(app.page<MyRentalsPage>(), page);
        QTRY_COMPARE(app.hubLoads(), 2);
        // The count has already reached 2; the pause catches a second reload that would follow
        // late.
        QTest::qWait(50);
        QCOMPARE(app.hubLoads(), 2);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included
// here, after the class.
KIRU_TEST_MAIN(TestMyRentalsPage)
#include "tst_my_rentals_page.moc"
