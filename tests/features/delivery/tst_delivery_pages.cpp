/*
 * Runs the whole app on a scripted delivery service and checks what the user sees and what reaches
 * the server, from the enquiry cards to paying, declining and asking for books. Apart from the
 * chip test, each test builds its own DeliveryAppFixture, opens the delivery page first and goes
 * on from there to the payment page, the dialog or the form. The fixture picks its reply when a
 * request arrives, so a test can change the server's answer midway. Replies, page changes and
 * snack bars come later than the click that causes them, so the checks wait with the QTRY macros
 * or runTask.
 */
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/payment_proof_form.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/delivery/presentation/pages/delivery_page.h"
#include "features/delivery/presentation/pages/delivery_payment_page.h"
#include "features/delivery/presentation/pages/delivery_request_page.h"
#include "features/delivery/presentation/states/delivery_bloc.h"
#include "features/delivery/presentation/widgets/delivery_book_row.h"
#include "features/delivery/presentation/widgets/delivery_enquiry_card.h"
#include "features/delivery/presentation/widgets/delivery_status_chip.h"
#include "features/delivery/presentation/widgets/reject_quote_dialog.h"
#include "support/fake_pickers.h"
#include "support/snack_bar_drain.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kDeliveryApi = QStringLiteral("/api/delivery-enquiry.php");

// The default price is a JSON null, so the key is still sent, only without a value.
QJsonObject bookJson(const QString &title, const QString &author, const QJsonValue &price = QJsonValue(),
                     const QString &availability = QStringLiteral("available"))
{
    return {{"book_title", title}, {"author_name", author}, {"quoted_price", price}, {"availability", availability}};
}

// Four enquiries that between them show every part of a card.
QJsonObject deliveryListJson()
{
    // Has both a price and a fee, so the card's total must be 450 + 50 = 500. The second book
    // carries a price of 99 although it is not available, which lets the test see that this price
    // is hidden.
    QJsonObject quoted{{"enquiry_id", 1},
                       {"status", "QUOTED"},
                       {"city", "Addis Ababa"},
                       {"address_line", "Bole 03"},
                       {"quoted_price", 450},
                       {"shipping_fee", 50},
                       {"estimated_delivery_date", "2026-12-20"},
                       {"tracking_number", "EP-77"},
                       {"created_at", "2026-12-10 14:05:00"},
                       {"books", QJsonArray{bookJson("Oromay", "Bealu Girma", 120),
                                            bookJson("Dertogada", "Yismake Worku", 99, "not_available")}}};
    // Quoted by status but without a price, so status alone must not bring up the quote box or its
    // buttons.
    QJsonObject quotedWithoutPrice{{"enquiry_id", 2}, {"status", "quoted"}, {"city", "Adama"}};
    // The price is text here, and there is a carrier but no tracking number.
    QJsonObject noFee{{"enquiry_id", 3},
                      {"status", "in_progress"},
                      {"city", "Hawassa"},
                      {"quoted_price", "300"},
                      {"carrier_name", "EMS"}};
    // The one enquiry with a destination abroad, and with a status that has no colour of its own.
    QJsonObject cancelled{{"enquiry_id", 4},    {"status", "cancelled"}, {"destination_type", "abroad"},
                          {"country", "Kenya"}, {"city", "Nairobi"},     {"requester_note", "We could not reach you."}};
    return {{"success", true},
            {"enquiries", QJsonArray{quoted, quotedWithoutPrice, noFee, cancelled}},
            {"payment_info", QJsonObject{{"bank_name", "CBE"}, {"account_name", "Kiru"}, {"account_number", "1000"}}}};
}

// The whole app signed in as a user with a phone, on a delivery service
// whose answers the test sets.
struct DeliveryAppFixture : WholeAppFixture {
    // The handlers are set before start, so that whatever the app asks for on its way up finds an
    // answer.
    DeliveryAppFixture()
    {
        serveAccount(true);
        // One address serves four kinds of request, told apart by method, content type and body.
        // The lambda reads the reply members through this at the time of the request, so assigning
        // f.list later changes the next answer, and the fixture has to stay at its address while
        // the service runs.
        service.on(kDeliveryApi, [this](const HttpRequest &request) {
            if (request.method == "GET")
                return list;
            // This comes before json(), because a multipart body is not JSON. Of the JSON bodies,
            // only a decline has an action key; a new enquiry has none.
            if (request.header("content-type").startsWith("multipart/form-data"))
                return proof;
            return request.json().contains("action") ? reject : submit;
        });
        // The picker already exists here, since member initialisers run before the constructor's
        // body.
        start(true, [this](ContainerConfig &config) { config.imagePicker = picker; });
    }

    // Counts only the GETs, as posts go to the same address. Tests take the count before an act
    // and expect one more, so they do not depend on how many loads came before.
    int listRequests() const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kDeliveryApi))
            count += request.method == "GET" ? 1 : 0;
        return count;
    }

    // Holds proofs, declines and new enquiries alike, in the order the service lists them, so
    // last() is the newest.
    QList<HttpRequest> posts() const
    {
        QList<HttpRequest> sent;
        for (const HttpRequest &request : service.requestsTo(kDeliveryApi)) {
            if (request.method == "POST")
                sent.append(request);
        }
        return sent;
    }

    // Opens the page and waits until its first load is over. QTRY_COMPARE does a bare return when
    // it times out, which a function returning a pointer cannot have, hence the lambda without a
    // result. A timeout therefore marks the test as failed, but the page is still returned. A
    // failed first load also ends in the content status, with the empty view.
    DeliveryPage *openDelivery()
    {
        auto *page = open<DeliveryPage>("/delivery");
        if (page)
            [&] { QTRY_COMPARE(page->status()->status(), BodyStatus::content); }();
        return page;
    }

    // Polls until a page of this type exists and is visible, assigning shown anew on each try. As
    // in openDelivery, the lambda takes the macro's return. After a timeout the result can be
    // null, so callers check it before use.
    template <typename Page> Page *waitForPage()
    {
        Page *shown = nullptr;
        [&] { QTRY_VERIFY((shown = page<Page>()) != nullptr && shown->isVisible()); }();
        return shown;
    }

    // Goes through the button in the app bar, as the user would, so the test covers that way in as
    // well.
    DeliveryRequestPage *openRequestForm(DeliveryPage *delivery)
    {
        delivery->appBar()->findChild<QPushButton *>("appBarCreateAction")->click();
        return waitForPage<DeliveryRequestPage>();
    }

    // By default each action succeeds without a message, so the app shows its own texts. A test
    // that wants a server text or a refusal assigns another reply.
    HttpReply list = HttpReply::json(deliveryListJson());
    HttpReply proof = HttpReply::json({{"success", true}});
    HttpReply reject = HttpReply::json({{"success", true}});
    HttpReply submit = HttpReply::json({{"success", true}});
    // Shared between the app's configuration and the test, which uses its own handle to set the
    // answers.
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    Fixtures fixtures;
};

QString textOf(QWidget *parent, const char *name)
{
    auto *label = parent->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Searches the application's windows, since a dialog is a window of its own. The visibility check
// skips a dialog that has been closed but not yet deleted; without it, a test could pick up the
// one from the round before. Null means none is open.
QWidget *openDialog(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Types into a row's author box as the user would (no author picked).
void typeAuthor(DeliveryBookRow *row, const QString &name)
{
    QLineEdit *edit = row->authorField()->lineEdit();
    edit->setFocus();
    // Key events count as user edits, so QLineEdit emits textEdited, which setText would not do.
    QTest::keyClicks(edit, name);
}

// Fills the two fields that the account does not prefill. Name, e-mail and phone are already
// there, so a row with title and author is all the form needs besides.
void fillContactAndAddress(DeliveryRequestPage *form)
{
    form->cityField()->setText("Adama");
    form->addressField()->setText("Kebele 04, house 12");
}

} // namespace

// The class has no members: each test keeps its app in a local fixture, which is gone when the
// test returns, so nothing carries over to the next.
class TestDeliveryPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. Test mode moves the QStandardPaths locations
    // elsewhere, so the app started here does not touch the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Goes through the four cards in the order deliveryListJson gives them. Labels are found by
    // object name, so renaming one in a widget breaks the check here.
    void theCardsShowStatusQuoteAndTracking()
    {
        DeliveryAppFixture f;
        DeliveryPage *page = f.openDelivery();
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Book Delivery"));
        const QList<DeliveryEnquiryCard *> cards = page->cards();
        QCOMPARE(cards.size(), 4);
        saveSnapshot(f.app.get(), "delivery_page");

        // "QUOTED" in capitals: a blue chip and both actions.
        DeliveryEnquiryCard *quoted = cards[0];
        QCOMPARE(textOf(quoted, "deliveryCardTitle"), QStringLiteral("Request #1"));
        auto *chip = quoted->findChild<DeliveryStatusChip *>();
        QCOMPARE(chip->text(), QStringLiteral("QUOTED"));
        QCOMPARE(chip->family(), DeliveryChipFamily::blue);
        QCOMPARE(textOf(quoted, "deliveryDestination"), QStringLiteral("Destination: LOCAL - Addis Ababa"));
        QCOMPARE(textOf(quoted, "deliveryAddress"), QStringLiteral("Address: Bole 03"));
        QCOMPARE(textOf(quoted, "deliveryPriceWithout"), QStringLiteral("ETB 450.00"));
        // Price plus shipping fee: 450 + 50 = 500.
        QCOMPARE(textOf(quoted, "deliveryPriceWith"), QStringLiteral("ETB 500.00"));
        QCOMPARE(textOf(quoted, "deliveryEstimated"), QStringLiteral("Est. Delivery: 2026-12-20"));
        QCOMPARE(textOf(quoted, "deliveryTracking"), QStringLiteral("Tracking: EP-77"));
        // One ampersand on screen, none marking a shortcut.
        QCOMPARE(quoted->findChild<QPushButton *>("deliveryPay")->accessibleName(), QStringLiteral("Pay & Accept"));
        QCOMPARE(quoted->findChild<QPushButton *>("deliveryPay")->text(), QStringLiteral("Pay && Accept"));
        QVERIFY(quoted->findChild<QPushButton *>("deliveryReject"));
        // An unavailable book is struck through, tagged, and has no price.
        const QList<QLabel *> titles = quoted->findChildren<QLabel *>("deliveryBookTitle");
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->text(), QStringLiteral("Oromay by Bealu Girma"));
        QVERIFY(!titles[0]->font().strikeOut());
        QCOMPARE(titles[1]->text(), QStringLiteral("Dertogada by Yismake Worku"));
        QVERIFY(titles[1]->font().strikeOut());
        QCOMPARE(quoted->findChildren<QLabel *>("deliveryNotAvailableTag").size(), 1);
        // The second book came with a price of 99, so a single price label shows that being
        // unavailable hides it, not a missing price.
        const QList<QLabel *> prices = quoted->findChildren<QLabel *>("deliveryBookPrice");
        QCOMPARE(prices.size(), 1);
        QCOMPARE(prices[0]->text(), QStringLiteral("ETB 120.00"));

        // Quoted without a price: no quote box, no actions.
        QVERIFY(!cards[1]->findChild<QWidget *>("deliveryQuoteBox"));
        QVERIFY(!cards[1]->findChild<QPushButton *>("deliveryPay"));

        // No shipping fee: the same amount twice; a carrier alone tracks.
        QCOMPARE(textOf(cards[2], "deliveryPriceWithout"), QStringLiteral("ETB 300.00"));
        QCOMPARE(textOf(cards[2], "deliveryPriceWith"), QStringLiteral("ETB 300.00"));
        QCOMPARE(textOf(cards[2], "deliveryTracking"), QStringLiteral("Tracking: EMS"));
        // The status in_progress is shown in capitals with a blank for the underscore.
        QCOMPARE(cards[2]->findChild<DeliveryStatusChip *>()->text(), QStringLiteral("IN PROGRESS"));
        QVERIFY(!cards[2]->findChild<QPushButton *>("deliveryPay"));

        // An unknown status is grey; abroad shows the country.
        QCOMPARE(cards[3]->findChild<DeliveryStatusChip *>()->text(), QStringLiteral("CANCELLED"));
        QCOMPARE(cards[3]->findChild<DeliveryStatusChip *>()->family(), DeliveryChipFamily::grey);
        QCOMPARE(textOf(cards[3], "deliveryDestination"), QStringLiteral("Destination: ABROAD - Nairobi, Kenya"));
        QCOMPARE(textOf(cards[3], "deliveryNote"), QStringLiteral("We could not reach you."));
        QVERIFY(!cards[3]->findChild<QLabel *>("deliveryTracking"));

        // F5 reloads.
        f.app->activateWindow();
        // Qt's shortcuts depend on the active window, so F5 is not sent before the window has
        // become active.
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        const int before = f.listRequests();
        auto *back = f.app->findChild<QToolButton *>(QStringLiteral("pageNavBack"));
        // The key goes to the back button, away from the cards, so F5 has to work from there too.
        back->setFocus();
        QTest::keyClick(back, Qt::Key_F5);
        QTRY_COMPARE(f.listRequests(), before + 1);
        QTRY_COMPARE(page->status()->status(), BodyStatus::content);
    }

    // The chip must match a status whatever its case, and show it in capitals with blanks for
    // underscores. These rows name one status for each colour family, with two ways into none of
    // them.
    void chipFamilies_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<DeliveryChipFamily>("family");
        QTest::addColumn<QString>("label");
        QTest::newRow("pending") << "pending" << DeliveryChipFamily::amber << "PENDING";
        QTest::newRow("contacted") << "Contacted" << DeliveryChipFamily::cyan << "CONTACTED";
        QTest::newRow("in progress") << "in_progress" << DeliveryChipFamily::blue << "IN PROGRESS";
        QTest::newRow("fulfilled") << "fulfilled" << DeliveryChipFamily::green << "FULFILLED";
        QTest::newRow("not available") << "not_available" << DeliveryChipFamily::red << "NOT AVAILABLE";
        // An empty status is no error: it takes the grey of unknown ones and leaves the label
        // empty.
        QTest::newRow("empty") << "" << DeliveryChipFamily::grey << "";
    }
    void chipFamilies()
    {
        QFETCH(QString, status);
        QFETCH(DeliveryChipFamily, family);
        QFETCH(QString, label);
        // The chip works out colour and text from the status alone, so it needs no app and no
        // parent here.
        const DeliveryStatusChip chip(status);
        QCOMPARE(chip.family(), family);
        QCOMPARE(chip.text(), label);
        // If ground and ink were the same colour, the label could not be read.
        QVERIFY(chip.ground() != chip.ink());
    }

    // A failed first load does not leave the page in an error state: the body shows the empty
    // view, and the reason goes to a snack bar. The reply holds both texts, so the bar also shows
    // that error wins over message.
    void aFailedFirstLoadShowsTheEmptyViewAndARedSnackBar()
    {
        DeliveryAppFixture f;
        f.list = HttpReply::json({{"success", false}, {"error", "Server busy"}, {"message", "ignored"}});
        DeliveryPage *page = f.openDelivery();
        QVERIFY(page);
        QCOMPARE(textOf(page, "deliveryEmptyText"), QStringLiteral("No delivery enquiries found"));
        QVERIFY(page->findChild<QPushButton *>("deliveryEmptyRequest"));
        // The bar appears some time after the load, so the test waits for it; draining too early
        // would find nothing.
        QTRY_VERIFY(!currentSnackBarText(page).isEmpty());
        QCOMPARE(drainSnackBars(page), QStringList{"red: Server busy"});
        saveSnapshot(f.app.get(), "delivery_page_empty");

        // A 500 reaches the user as the mapper's text, the list as it was.
        f.list = HttpReply::json({{"success", false}, {"message", "Service unavailable"}}, 503);
        page->reload();
        QTRY_COMPARE(page->bloc().state().status, DeliveryStatus::failure);
        QCOMPARE(*page->bloc().state().errorMessage, QStringLiteral("Service unavailable"));

        // The empty view's button opens the request form.
        page->findChild<QPushButton *>("deliveryEmptyRequest")->click();
        QVERIFY(f.waitForPage<DeliveryRequestPage>());
    }

    // ---- paying a quote

    void payingAQuoteSendsTheProofClosesAndReloads()
    {
        // Follows a payment from the card's button to the reloaded list: the payment page opens,
        // the proof goes out, the page closes, and the delivery page beneath shows the result and
        // loads again.
        DeliveryAppFixture f;
        f.proof = HttpReply::json({{"success", true}, {"message", "We will check your payment"}});
        DeliveryPage *delivery = f.openDelivery();
        QVERIFY(delivery);
        delivery->cards().first()->findChild<QPushButton *>("deliveryPay")->click();
        auto *page = f.waitForPage<DeliveryPaymentPage>();
        QVERIFY(page);
        PaymentProofForm *form = page->form();
        QCOMPARE(form->appBar()->title(), QStringLiteral("Delivery #1"));
        QCOMPARE(textOf(page, "deliveryWithoutLine"), QStringLiteral("Without delivery  ETB 450.00"));
        QCOMPARE(textOf(page, "deliveryWithLine"), QStringLiteral("With delivery  ETB 500.00"));
        // The amount to pay includes delivery: 450 + 50 = 500. It is fixed by the quote, so the
        // next line expects the form not to ask for it.
        QCOMPARE(page->amount(), 500.0);
        QVERIFY(form->amountField()->isHidden());
        QVERIFY(form->findChild<QWidget *>("payToCard"));
        saveSnapshot(f.app.get(), "delivery_payment_page");

        form->referenceField()->setText("TX-500");
        // The answer is set before pickScreenshot runs, because the fake picker gives it back when
        // the form asks for an image.
        f.picker->answer({f.fixtures.image("receipt.png", 60, 120)});
        runTask(form->pickScreenshot());
        // Taken just before submitting, so that the load made when the page opened does not count.
        const int before = f.listRequests();
        runTask(form->submit());
        // Compares pointers: the user must come back to the same delivery page, not to a new one.
        QTRY_COMPARE(f.page<DeliveryPage>(), delivery);
        // Two bars come in a fixed order, the server's message in green and then a plain line of
        // the app's own. Draining gives each as its colour and text, so a changed order fails too.
        QCOMPARE(drainSnackBars(delivery),
                 (QStringList{"green: We will check your payment", "plain: Payment submitted for review"}));
        QTRY_COMPARE(f.listRequests(), before + 1);
        QTRY_COMPARE(delivery->status()->status(), BodyStatus::content);
        const HttpRequest sent = f.posts().last();
        // The first card's enquiry has the id 1, and a multipart field carries it as text.
        QCOMPARE(sent.field("enquiry_id"), QStringLiteral("1"));
        QCOMPARE(sent.field("payment_reference"), QStringLiteral("TX-500"));
        QCOMPARE(sent.parts().last().name, QStringLiteral("payment_screenshot"));
    }

    // After a refusal the user must be able to correct the proof and send it again. The payment
    // page therefore stays open with reference and screenshot in place, is no longer submitting,
    // and the list is not loaded again.
    void aRefusedProofShowsTheServersTextAndKeepsTheForm()
    {
        DeliveryAppFixture f;
        f.proof = HttpReply::json({{"success", false}, {"error", "Reference already used"}, {"message", "x"}}, 422);
        DeliveryPage *delivery = f.openDelivery();
        QVERIFY(delivery);
        // Opens the page without the card's button, which
        // payingAQuoteSendsTheProofClosesAndReloads covers. The first enquiry is the quoted one,
        // so it has an amount to pay.
        delivery->openPaymentPage(delivery->bloc().state().myEnquiries.first());
        auto *page = f.waitForPage<DeliveryPaymentPage>();
        QVERIFY(page);
        PaymentProofForm *form = page->form();
        form->referenceField()->setText("TX-1");
        f.picker->answer({f.fixtures.image("receipt.png", 60, 120)});
        runTask(form->pickScreenshot());
        const int before = f.listRequests();
        runTask(form->submit());
        // The form shows the text; the delivery page's red bar shows it once.
        QCOMPARE(drainSnackBars(form), (QStringList{"red: Reference already used", "plain: Reference already used"}));
        QCOMPARE(f.page<DeliveryPaymentPage>(), page);
        QCOMPARE(form->referenceField()->text(), QStringLiteral("TX-1"));
        QVERIFY(form->screenshotPath().has_value());
        QVERIFY(!form->isSubmitting());
        QTest::qWait(50); // a reload would have been asked for by now
        QCOMPARE(f.listRequests(), before);
    }

    // ---- declining a quote

    void declineSendsTheTrimmedReasonOrNone()
    {
        // Three rounds with the same quote: cancel, decline with blanks, decline with a reason.
        // The number of posts, 0, then 1, then 2, shows which round sent something.
        DeliveryAppFixture f;
        DeliveryPage *delivery = f.openDelivery();
        QVERIFY(delivery);
        // This pointer serves the first two rounds, as cancelling leaves the list alone. After the
        // first decline the button is looked up again from the current cards.
        auto *reject = delivery->cards().first()->findChild<QPushButton *>("deliveryReject");

        // Cancel sends nothing.
        reject->click();
        QWidget *dialog = nullptr;
        // The extra parentheses mark an assignment meant as a condition: each try looks for the
        // dialog again and keeps what it finds.
        QTRY_VERIFY((dialog = openDialog("rejectQuoteDialog")));
        QCOMPARE(textOf(dialog, "dialogTitle"), QStringLiteral("Reject Offer (#1)"));
        // The dialog names the total with delivery, 500, not the bare price of 450.
        QCOMPARE(textOf(dialog, "dialogMessage"),
                 QStringLiteral("Are you sure you want to decline the quote offer of ETB 500.00?"));
        saveSnapshot(dialog, "delivery_reject_dialog");
        dialog->findChild<QPushButton *>("rejectQuoteCancel")->click();
        QTRY_VERIFY(!openDialog("rejectQuoteDialog"));
        QTest::qWait(50); // nothing to wait for: a decline would be on its way
        QVERIFY(f.posts().isEmpty());

        // Blanks only: no reason.
        reject->click();
        QTRY_VERIFY((dialog = openDialog("rejectQuoteDialog")));
        // The cast relies on the object name, by which openDialog found this window.
        static_cast<RejectQuoteDialog *>(dialog)->reasonField()->setText("   ");
        dialog->findChild<QPushButton *>("rejectQuoteDecline")->click();
        QTRY_COMPARE(f.posts().size(), 1);
        QCOMPARE(f.posts().last().body, QByteArray("{\"action\":\"reject_quote\",\"enquiry_id\":1}"));
        QTRY_VERIFY(!currentSnackBarText(delivery).isEmpty());
        // The reject reply has no message, so this is the app's default text.
        QCOMPARE(drainSnackBars(delivery), QStringList{"green: Quote offer declined."});
        // Waits until the list is back in place, because the next round takes its button from the
        // cards.
        QTRY_COMPARE(delivery->status()->status(), BodyStatus::content);

        // A reason is sent trimmed.
        delivery->cards().first()->findChild<QPushButton *>("deliveryReject")->click();
        QTRY_VERIFY((dialog = openDialog("rejectQuoteDialog")));
        static_cast<RejectQuoteDialog *>(dialog)->reasonField()->setText("  Too dear ");
        dialog->findChild<QPushButton *>("rejectQuoteDecline")->click();
        QTRY_COMPARE(f.posts().size(), 2);
        // The blanks around "  Too dear " are gone, while the one inside stays.
        QCOMPARE(f.posts().last().body,
                 QByteArray("{\"action\":\"reject_quote\",\"enquiry_id\":1,\"reason\":\"Too dear\"}"));
    }

    // ---- the request form

    void theRequestFormStartsPrefilledAndClean()
    {
        // Values filled in from the account must not count as unsaved changes, or the form would
        // ask before closing although the user had typed nothing.
        DeliveryAppFixture f;
        DeliveryPage *delivery = f.openDelivery();
        QVERIFY(delivery);
        DeliveryRequestPage *form = f.openRequestForm(delivery);
        QVERIFY(form);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Sample Reader"));
        QCOMPARE(form->emailField()->text(), QStringLiteral("reader@kirubooks.test"));
        QCOMPARE(form->phoneField()->text(), QStringLiteral("0911223344"));
        QCOMPARE(form->rows().size(), 1);
        // The last row left cannot be removed, so the form keeps room for at least one book.
        QVERIFY(!form->rows().first()->isRemovable());
        QVERIFY(!ConfirmPopScope::of(form)->isDirty());
        // canLeave is a task, since it may have to ask the user. An outcome without a value counts
        // as false, so a task that did not finish fails the check.
        QVERIFY(runTask(ConfirmPopScope::of(form)->canLeave()).value.value_or(false));
        saveSnapshot(f.app.get(), "delivery_request_form");

        // "Abroad" asks for a country; "Local" empties it again.
        form->abroadButton()->click();
        QCOMPARE(form->destination(), QStringLiteral("abroad"));
        QVERIFY(form->countryField()->isVisible());
        QCOMPARE(form->cityField()->labelText(), QStringLiteral("City *"));
        // The error is there as soon as the field is shown empty, before any attempt to submit.
        QCOMPARE(form->countryField()->currentError(), std::optional<QString>("Country is required"));
        form->countryField()->setText("Kenya");
        form->localButton()->click();
        QCOMPARE(form->destination(), QStringLiteral("local"));
        QCOMPARE(form->countryField()->text(), QString());
        QVERIFY(form->countryField()->isHidden());
        QCOMPARE(form->cityField()->labelText(), QStringLiteral("City / Region *"));
        // Once hidden, the country must not report an error, or the user could not find what holds
        // up a local request.
        QVERIFY(!form->countryField()->currentError());
        // A typed title makes leaving ask.
        form->rows().first()->titleField()->setText("Oromay");
        QVERIFY(ConfirmPopScope::of(form)->isDirty());
    }

    // Separators do not count in a phone number: 0911-2233 leaves eight digits and is refused,
    // while +251-911 223-344 leaves twelve and passes.
    void contactChecks_data()
    {
        QTest::addColumn<QString>("field"); // phone, email
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: passes
        QTest::newRow("11 digits, plus, blanks, dashes") << "phone"
                                                         << "+251-911 223-344"
                                                         << "";
        QTest::newRow("8 digits") << "phone"
                                  << "0911-2233"
                                  << "Enter a valid phone number";
        // A blank alone counts as missing, not as invalid, so the two cases have different texts.
        QTest::newRow("no phone") << "phone"
                                  << " "
                                  << "Phone number is required";
        // Blanks around an address are accepted, while one inside it is refused two rows further
        // down.
        QTest::newRow("e-mail fine") << "email"
                                     << " a.b@kiru.et "
                                     << "";
        QTest::newRow("e-mail without dot") << "email"
                                            << "a@kiru"
                                            << "Enter a valid email address";
        QTest::newRow("e-mail with blank") << "email"
                                           << "a b@kiru.et"
                                           << "Enter a valid email address";
        QTest::newRow("two at signs") << "email"
                                      << "a@b@kiru.et"
                                      << "Enter a valid email address";
        QTest::newRow("no e-mail") << "email"
                                   << ""
                                   << "Email is required";
    }
    // Puts one value into the phone or e-mail field and fills in the rest correctly, so that value
    // alone decides whether a request goes out.
    void contactChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        DeliveryAppFixture f;
        DeliveryPage *delivery = f.openDelivery();
        QVERIFY(delivery);
        DeliveryRequestPage *form = f.openRequestForm(delivery);
        QVERIFY(form);
        KiruTextField *input = field == QLatin1String("phone") ? form->phoneField() : form->emailField();
        // Replaces what the account had prefilled.
        input->setText(text);
        form->rows().first()->titleField()->setText("Oromay");
        typeAuthor(form->rows().first(), "Bealu");
        fillContactAndAddress(form);
        // A field without an error compares as an empty text, which is how the table marks a value
        // that passes.
        QCOMPARE(input->currentError().value_or(QString()), error);
        runTask(form->submit());
        QTest::qWait(50); // a request would be on its way by now
        // The fixture is new for each row, so the count is 1 for a good value and 0 for a refused
        // one.
        QCOMPARE(f.posts().size(), error.isEmpty() ? 1 : 0);
    }

    // Uses three rows and removes the second, since a mix-up of indexes would show in the row
    // behind it. The third row must keep its widget, title and author and only take a new number.
    void removingAMiddleRowKeepsTheOthersAndSends()
    {
        DeliveryAppFixture f;
        f.submit = HttpReply::json({{"success", true}});
        DeliveryPage *delivery = f.openDelivery();
        QVERIFY(delivery);
        DeliveryRequestPage *form = f.openRequestForm(delivery);
        QVERIFY(form);
        form->addBookRow();
        form->addBookRow();
        // This copy keeps the three original pointers, so the rows left after the removal can be
        // compared with them. rows[1] is not used again once it has been removed.
        const QList<DeliveryBookRow *> rows = form->rows();
        QCOMPARE(rows.size(), 3);
        const QStringList titles{"Oromay", "Dertogada", "Emegua"};
        const QStringList authors{"Bealu Girma", "Yismake Worku", "Sebhat"};
        for (int i = 0; i < 3; ++i) {
            // With more than one row, each can be removed, the first one included.
            QVERIFY(rows[i]->isRemovable());
            rows[i]->titleField()->setText(titles[i]);
            typeAuthor(rows[i], authors[i]);
        }
        // An author missing in one row is named by its number.
        rows[1]->authorField()->lineEdit()->selectAll();
        // Backspace over the selection clears the author through a key event, as the user would,
        // so the row takes it as an edit.
        QTest::keyClick(rows[1]->authorField()->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(rows[1]->authorName(), QString());
        fillContactAndAddress(form);
        // Blanks only, to check further down that they are sent as null and not as text.
        form->postalCodeField()->setText("  ");
        runTask(form->submit());
        // Rows are counted from 1 for the user, so rows[1] is "Book 2". The check stops the form
        // before it sends anything.
        QCOMPARE(currentSnackBarText(form), QStringLiteral("Book 2: choose or type an author"));
        QVERIFY(f.posts().isEmpty());

        rows[1]->removeButton()->click();
        QTRY_COMPARE(form->rows().size(), 2);
        QCOMPARE(form->rows()[0], rows[0]);
        QCOMPARE(form->rows()[1], rows[2]);
        // The row was number 3 and moves up to 2, so a later message such as "Book 2" names the
        // right one.
        QCOMPARE(rows[2]->number(), 2);
        QCOMPARE(rows[2]->title(), QStringLiteral("Emegua"));
        QCOMPARE(rows[2]->authorName(), QStringLiteral("Sebhat"));
        QCOMPARE(rows[2]->authorField()->text(), QStringLiteral("Sebhat"));

        // Takes away the bar about the missing author, so that the drain after submitting finds
        // only the success text.
        hideCurrentSnackBar(form);
        const int before = f.listRequests();
        runTask(form->submit());
        QTRY_COMPARE(f.page<DeliveryPage>(), delivery);
        QCOMPARE(drainSnackBars(delivery), QStringList{"green: Delivery enquiry submitted successfully."});
        QTRY_COMPARE(f.listRequests(), before + 1);
        const QJsonObject body = QJsonDocument::fromJson(f.posts().last().body).object();
        // Both authors were typed and not picked, so the request has their names with a null id.
        // The removed title must be gone.
        QCOMPARE(body.value("books").toArray(),
                 (QJsonArray{
                     QJsonObject{{"book_title", "Oromay"}, {"author_name", "Bealu Girma"}, {"author_id", QJsonValue()}},
                     QJsonObject{{"book_title", "Emegua"}, {"author_name", "Sebhat"}, {"author_id", QJsonValue()}}}));
        QCOMPARE(body.value("destination_type").toString(), QStringLiteral("local"));
        // A local request still carries the country key, with null for its value.
        QVERIFY(body.value("country").isNull());
        QVERIFY(body.value("postal_code").isNull());
        QVERIFY(body.value("notes").isNull());
        QCOMPARE(body.value("contact_phone").toString(), QStringLiteral("0911223344"));
    }

    // The refusal comes with status 200 and success false, so the form has to go by the flag. It
    // keeps what the user typed and stays open for another try.
    void aRefusedRequestKeepsTheFormAsItWas()
    {
        DeliveryAppFixture f;
        f.submit = HttpReply::json({{"success", false}, {"error", "Please add at least one book to your request."}});
        DeliveryPage *delivery = f.openDelivery();
        QVERIFY(delivery);
        DeliveryRequestPage *form = f.openRequestForm(delivery);
        QVERIFY(form);
        form->rows().first()->titleField()->setText("Oromay");
        typeAuthor(form->rows().first(), "Bealu");
        fillContactAndAddress(form);
        runTask(form->submit());
        QTRY_VERIFY(!currentSnackBarText(form).isEmpty());
        QCOMPARE(drainSnackBars(form), QStringList{"red: Please add at least one book to your request."});
        QCOMPARE(f.page<DeliveryRequestPage>(), form);
        QCOMPARE(form->rows().first()->title(), QStringLiteral("Oromay"));
        QCOMPARE(form->cityField()->text(), QStringLiteral("Adama"));
        // A bar left busy would keep the user from sending the form again.
        QVERIFY(!form->submitBar()->isBusy());
        // The entries are still unsent, so leaving has to go on asking.
        QVERIFY(ConfirmPopScope::of(form)->isDirty());
    }
};

// The test class is defined in this source file, so its moc output is included after it.
KIRU_TEST_MAIN(TestDeliveryPages)
#include "tst_delivery_pages.moc"
