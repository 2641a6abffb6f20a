/*
 * Tests the buyer's side of presales: the campaign page with its order form, the payment page, and
 * the orders list with the page of a single order. Replies and figures are set in a fixture, pages
 * are pushed above a list or reached by tapping a row, and the tests then act through the widgets
 * and check the state, the texts and the recorded requests. The main path runs from the detail
 * page through the order form to the payment page and back to the list, with each finished page
 * leaving the stack. Every test makes its own fixture, and replies must be set before the action
 * that asks for them.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/catalog/presentation/pages/catalog_list_pages.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/presales/presentation/pages/my_presale_order_detail_page.h"
#include "features/presales/presentation/pages/presale_detail_page.h"
#include "features/presales/presentation/pages/presale_pay_page.h"
#include "features/presales/presentation/states/presale_detail_bloc.h"
#include "features/presales/presentation/states/presale_pay_bloc.h"
#include "features/presales/presentation/widgets/presale_order_form.h"
#include "features/presales/presentation/widgets/presale_widgets.h"
#include "features/wallet/presentation/pages/wallet_deposit_page.h"
#include "presale_app_fixture.h"
#include "support/page_driving.h"
#include "support/snack_bar_drain.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Waits for the card at this index to exist and be visible before clicking. As a void function it
// can use the QTRY macro directly, but a timeout ends this helper and not its caller.
void tapCard(CatalogGridView *grid, int index)
{
    CatalogBookCard *card = nullptr;
    QTRY_VERIFY((card = grid->cardAt(index)) != nullptr && card->isVisible());
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
}

// Pushes a ready-built page above the list the fixture shows and waits
// until it is on show.
template <typename Page> Page *pushOnList(PresaleAppFixture &f, Page *page)
{
    // A page pushed here has the catalog list beneath it, which gives the payment and order flows
    // a page to return to. The caller gets its own page type back through the template.
    f.open<PresalesCatalogPage>(QStringLiteral("/presales"));
    appPushPage(f.router().currentPage(), page);
    [&] { QTRY_VERIFY(f.router().currentPage() == page && page->isVisible()); }();
    return page;
}

PresaleDetailPage *openPresale(PresaleAppFixture &f)
{
    PresaleDetailPage *page = pushOnList(f, new PresaleDetailPage(12));
    // Waits for the order form too, so this suits a campaign that is open for orders. A closed one
    // has no form and needs pushOnList.
    [&] { QTRY_VERIFY(page->orderForm() && page->orderForm()->isVisible()); }();
    return page;
}

// Fills in a form that passes validation unless terms is false. It expects a fresh form, whose
// quantity is 1.
void fillOrder(PresaleOrderForm *form, int quantity, bool terms = true)
{
    form->nameField()->setText(QStringLiteral("Abebe Kebede"));
    form->phoneField()->setText(QStringLiteral("+251 911-22-33-44"));
    form->addressField()->setText(QStringLiteral("Bole, Addis Ababa"));
    // Counting starts at 1 because the form does: a quantity of 3 takes two presses of the plus
    // button.
    for (int i = 1; i < quantity; ++i)
        QTest::mouseClick(form->plusButton(), Qt::LeftButton);
    // A click toggles the box, so it is pressed when its state differs from the wanted one;
    // clicking regardless could untick it.
    if (terms != form->termsTicked())
        QTest::mouseClick(form->termsField(), Qt::LeftButton);
}

PresalePayPage *waitForPayPage(PresaleAppFixture &f)
{
    PresalePayPage *pay = nullptr;
    // The lambda gives the macro a void function to return from, and the assignment is repeated at
    // each poll until the payment page is found and visible.
    [&] { QTRY_VERIFY((pay = f.page<PresalePayPage>()) != nullptr && pay->isVisible()); }();
    return pay;
}

PresaleOrderEntity order(const QJsonObject &json)
{
    return PresaleOrderEntity::fromJson(json);
}

// The card of an order in the list (with a refund asked for, when it must
// have one), else null.
QWidget *orderCard(MyPresaleOrdersPage *orders, int orderId, bool refundRequested = false)
{
    // Items and tiles are matched by position, so the order id is read from the item and the card
    // from the tile at the same index. The loop stops at the shorter list, in case the two differ
    // in length for a moment.
    const QList<CatalogItemEntity> items = orders->visibleItems();
    const QList<QWidget *> tiles = orders->rowTiles();
    for (int i = 0; i < items.size() && i < tiles.size(); ++i) {
        const QJsonObject &raw = items.at(i).raw;
        // Without refundRequested the id alone decides, so an order that has its refund asked for
        // is found as well.
        if (raw.value(QStringLiteral("order_id")).toInt() == orderId &&
            (!refundRequested || raw.value(QStringLiteral("refund_requested")).toBool()))
            return tiles.at(i)->findChild<QWidget *>(QStringLiteral("featureCard"));
    }
    return nullptr;
}

} // namespace

// Slots ending in _data supply the rows for the test of the same name. Since the fixture lives
// inside the test function, a table row starts from fresh pages and request counts.
class TestPresalePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the lists open the pages
    void listRowsOpenTheirPages()
    {
        PresaleAppFixture f;
        // An id of 0 counts as none, so that row must do nothing when tapped. The second row sends
        // its id as the string "12", which has to be read as the number 12.
        f.rows(QStringLiteral("presales"), {QJsonObject{{"presale_id", 0}, {"title", "No id"}},
                                            QJsonObject{{"presale_id", "12"}, {"title", "Tej"}}});
        auto *list = f.open<PresalesCatalogPage>(QStringLiteral("/presales"));
        QTRY_VERIFY(list->grid());
        tapCard(list->grid(), 0);
        // Nothing to wait for: an inert tap changes nothing.
        QTest::qWait(50);
        QCOMPARE(f.router().currentPage(), list);
        tapCard(list->grid(), 1);
        PresaleDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = f.page<PresaleDetailPage>()) != nullptr);
        QCOMPARE(detail->presaleId(), 12);
        // The detail page asks for the campaign by the id of the tapped row, passed in the query.
        QTRY_COMPARE(f.lastOf(QStringLiteral("presale_detail")).queryValue(QStringLiteral("id")), QStringLiteral("12"));

        f.rows(QStringLiteral("my_presale_orders"),
               {QJsonObject{{"order_id", 7}, {"book_title", "Market Day"}, {"payment_status", "paid"}}});
        auto *orders = f.open<MyPresaleOrdersPage>(QStringLiteral("/my-presale-orders"));
        QTRY_COMPARE(orders->rowTiles().size(), 1);
        QTest::mouseClick(orders->rowTiles().first()->findChild<QWidget *>(QStringLiteral("featureCard")),
                          Qt::LeftButton);
        MyPresaleOrderDetailPage *orderPage = nullptr;
        QTRY_VERIFY((orderPage = f.page<MyPresaleOrderDetailPage>()) != nullptr);
        QCOMPARE(orderPage->order().orderId, 7);
        // The row has no quantity, and the order read from it falls back to 1.
        QCOMPARE(orderPage->order().quantity, 1);
        QVERIFY(orderPage->order().isPaid());
    }

    // ---- the campaign
    void showsTheFormOnlyWhileOpen_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("banner"); // empty: the form shows
        // 500 orders without a max_orders field do not fill a campaign: a missing limit means no
        // limit.
        QTest::newRow("open, no limit") << QJsonObject{{"current_orders", 500}} << QString();
        QTest::newRow("full") << QJsonObject{{"max_orders", 20}, {"current_orders", 20}}
                              << "This presale has reached its maximum number of orders.";
        QTest::newRow("draft") << QJsonObject{{"status", "draft"}}
                               << "This presale is not currently open for orders (status: draft).";
    }
    void showsTheFormOnlyWhileOpen()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, banner);
        PresaleAppFixture f;
        // The row's changes go over the fixture's campaign, which is open by default, so a row
        // names just the fields that make its case.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            f.presale.insert(it.key(), it.value());
        // openPresale would wait for a form that closed campaigns do not have, so the load status
        // is awaited instead.
        PresaleDetailPage *page = pushOnList(f, new PresaleDetailPage(12));
        QTRY_COMPARE(page->bloc().state().status, PresaleDetailStatus::success);
        // Form and banner exclude each other: an empty expected banner requires the form, and a
        // text requires its absence.
        QCOMPARE(page->orderForm() != nullptr, banner.isEmpty());
        if (!banner.isEmpty()) {
            auto *closed = page->findChild<QWidget *>(QStringLiteral("presaleClosed"));
            QVERIFY(closed && closed->findChild<QLabel *>(QStringLiteral("hintText")));
            QCOMPARE(closed->findChild<QLabel *>(QStringLiteral("hintText"))->text(), banner);
        }
        QCOMPARE(labelText(page, QStringLiteral("presalePrice")), QStringLiteral("ETB 150.00"));
        QCOMPARE(labelText(page, QStringLiteral("presaleRegularPrice")), QStringLiteral("ETB 180.00"));
        QVERIFY(page->moderationButton()->isVisible());
        // The open case is also captured at a width of 420, after the normal size, so the narrow
        // layout has a snapshot of its own.
        if (banner.isEmpty()) {
            saveSnapshot(f.app.get(), QStringLiteral("presale_detail"));
            f.app->resize(420, 800);
            saveSnapshot(f.app.get(), QStringLiteral("presale_detail_narrow"));
        }
    }

    void headerFallsBackForMissingFacts()
    {
        PresaleAppFixture f;
        // Replaces the whole campaign, so prices, dates and the author are really absent and not
        // left at the fixture's values.
        f.presale = QJsonObject{{"presale_id", 12}, {"title", "Bare"}, {"status", "draft"}};
        PresaleDetailPage *page = pushOnList(f, new PresaleDetailPage(12));
        QTRY_COMPARE(page->bloc().state().status, PresaleDetailStatus::success);
        // A regular price that is not known gets no label at all, while the expected date and the
        // author keep their place with a dash and "Unknown author".
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("presaleRegularPrice")));
        QCOMPARE(labelText(page, QStringLiteral("presaleExpected")), QStringLiteral("Expected: \u2014"));
        QCOMPARE(page->findChild<VerifiedName *>(QStringLiteral("presaleAuthor"))->name(),
                 QStringLiteral("by Unknown author"));
    }

    void aLoadFailureOffersRetry()
    {
        PresaleAppFixture f;
        // An answer set for the action takes the place of the fixture's usual reply, here with a
        // 404 and its message.
        f.answers.insert(QStringLiteral("presale_detail"), [](const HttpRequest &) {
            return HttpReply::json({{"success", false}, {"message", "Presale is gone"}}, 404);
        });
        PresaleDetailPage *page = pushOnList(f, new PresaleDetailPage(12));
        QTRY_COMPARE(page->bloc().state().status, PresaleDetailStatus::failure);
        QCOMPARE(page->bloc().state().errorMessage, std::optional<QString>(QStringLiteral("Presale is gone")));
        // Without a loaded campaign there is nothing to report, so the moderation button stays
        // hidden.
        QVERIFY(!page->moderationButton()->isVisible());
    }

    // ---- ordering
    void anOrderAcceptsTheTermsThenPaysThePriceTimesTheQuantity()
    {
        PresaleAppFixture f;
        PresaleDetailPage *page = openPresale(f);
        fillOrder(page->orderForm(), 3);
        QCOMPARE(page->orderForm()->quantity(), 3);
        QTest::mouseClick(page->orderForm()->submitButton(), Qt::LeftButton);
        PresalePayPage *pay = waitForPayPage(f);
        QCOMPARE(pay->orderId(), 77);
        // 3 copies at the presale price of 150.00 make 450.00; the regular price of 180.00 plays
        // no part.
        QCOMPARE(pay->amount(), 450.0);
        // After the list: the campaign with its terms status, then (beside a
        // second terms check) the acceptance and the order.
        QStringList actions = f.actions();
        // The list's own requests are dropped first, so that the positions below count from the
        // opening of the campaign.
        actions.removeAll(QStringLiteral("presales"));
        QCOMPARE(actions.mid(0, 2), (QStringList{"presale_detail", "terms_status"}));
        // The acceptance has to come right before the order. Comparing the last two actions leaves
        // room for the second terms check ahead of them, whose place is not fixed.
        QCOMPARE(actions.mid(actions.size() - 2), (QStringList{"accept_terms", "place_order"}));
        QCOMPARE(actions.count(QStringLiteral("accept_terms")), 1);
        const HttpRequest placed = f.lastOf(QStringLiteral("place_order"));
        QCOMPARE(placed.json().value("quantity").toInt(), 3);
        // The number goes out as it was typed, with its spaces and dashes.
        QCOMPARE(placed.json().value("shipping_phone").toString(), QStringLiteral("+251 911-22-33-44"));
        // The detail page gave way: the list is right below the payment.
        QCOMPARE(f.router().shellBranchDepth(), 2);
        QTRY_COMPARE(labelText(pay, QStringLiteral("presaleAmountDue")), QStringLiteral("ETB 450.00"));
    }

    void laterAttemptsSkipTheAcceptance()
    {
        PresaleAppFixture f;
        // The order is refused after the terms have been accepted, which is the one state in which
        // a second attempt may skip the acceptance.
        f.answers.insert(QStringLiteral("place_order"), [](const HttpRequest &) {
            return HttpReply::json({{"success", false}, {"message", "Too many orders today"}}, 400);
        });
        PresaleDetailPage *page = openPresale(f);
        fillOrder(page->orderForm(), 1);
        QTest::mouseClick(page->orderForm()->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Too many orders today"));
        QCOMPARE(currentSnackBarTone(page), SnackBarTone::error);
        QVERIFY(page->orderForm()->submitButton()->isEnabled());
        // A refusal must not cost the buyer the form: what was typed stays and the button can be
        // pressed again.
        QCOMPARE(page->orderForm()->nameField()->text(), QStringLiteral("Abebe Kebede"));
        hideCurrentSnackBar(page);
        // The submit button is disabled while an order is being placed, so a press before this
        // wait could be lost.
        QTRY_VERIFY(!page->bloc().state().placingOrder);
        // The terms were accepted on the first attempt: the second only orders.
        QTRY_COMPARE(f.actionCount(QStringLiteral("accept_terms")), 1);
        QTest::mouseClick(page->orderForm()->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(f.actionCount(QStringLiteral("place_order")), 2);
        QCOMPARE(f.actionCount(QStringLiteral("accept_terms")), 1);
    }

    void theQuantityCannotChangeWhileOrdering()
    {
        PresaleAppFixture f;
        // The slow answer keeps the order in flight long enough to look at the locked form and to
        // try changing it.
        f.orderDelayMs = 400;
        PresaleDetailPage *page = openPresale(f);
        fillOrder(page->orderForm(), 3);
        QTest::mouseClick(page->orderForm()->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(page->bloc().state().placingOrder);
        PresaleOrderForm *form = page->orderForm();
        QVERIFY(!form->plusButton()->isEnabled() && !form->minusButton()->isEnabled());
        QVERIFY(!form->submitButton()->isEnabled());
        QCOMPARE(form->submitButton()->accessibleName(), QStringLiteral("Placing order\u2026"));
        QVERIFY(page->guard()->isSaving());
        // A click on the disabled plus button must change nothing; otherwise the form would show 4
        // copies while the order already sent is for 3.
        QTest::mouseClick(form->plusButton(), Qt::LeftButton);
        QCOMPARE(form->quantity(), 3);
        // The payment is for the quantity that was sent: 3 x 150.00 = 450.00.
        QCOMPARE(waitForPayPage(f)->amount(), 450.0);
    }

    void badInputStopsBeforeTheService_data()
    {
        // phoneError is the text expected at the field and snack the one in the snack bar; an
        // empty value means that none is expected there.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("terms");
        QTest::addColumn<QString>("phoneError");
        QTest::addColumn<QString>("snack");
        // Digits are what counts, not the length of the text: "09-11-22" has eight characters but
        // six digits and is refused.
        QTest::newRow("six digits") << "09-11-22" << true << "Enter a valid phone number" << QString();
        QTest::newRow("terms unticked") << "0911223344" << false << QString()
                                        << "Please accept the presale terms to continue.";
    }
    void badInputStopsBeforeTheService()
    {
        QFETCH(QString, phone);
        QFETCH(bool, terms);
        QFETCH(QString, phoneError);
        QFETCH(QString, snack);
        PresaleAppFixture f;
        PresaleDetailPage *page = openPresale(f);
        fillOrder(page->orderForm(), 1, terms);
        // fillOrder has just typed a valid number, so the row's phone replaces it as the last step
        // before the press.
        page->orderForm()->phoneField()->setText(phone);
        QTest::mouseClick(page->orderForm()->submitButton(), Qt::LeftButton);
        QCOMPARE(page->orderForm()->phoneField()->shownError(), phoneError);
        if (!snack.isEmpty())
            QTRY_COMPARE(currentSnackBarText(page), snack);
        // Nothing was sent: no question to wait for.
        QTest::qWait(50);
        // The sum covers both requests: bad input must neither accept the terms nor place an
        // order.
        QCOMPARE(f.actionCount(QStringLiteral("accept_terms")) + f.actionCount(QStringLiteral("place_order")), 0);
    }

    void leavingAsksOnlyWithSomethingEntered_data()
    {
        // The change codes are read by the test below: 0 does nothing, 1 raises the quantity, 2
        // ticks the terms, 3 types letters, 4 types blanks, and 5 raises the quantity and lowers
        // it again.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("untouched") << 0 << false;
        QTest::newRow("quantity") << 1 << true;
        QTest::newRow("terms ticked") << 2 << true;
        QTest::newRow("recipient typed") << 3 << true;
        QTest::newRow("blanks typed") << 4 << false;
        // Dirty means different from the untouched form, not touched at some time, so going from 1
        // to 2 and back leaves nothing to ask about.
        QTest::newRow("quantity back to 1") << 5 << false;
    }
    void leavingAsksOnlyWithSomethingEntered()
    {
        QFETCH(int, change);
        QFETCH(bool, dirty);
        PresaleAppFixture f;
        PresaleDetailPage *page = openPresale(f);
        PresaleOrderForm *form = page->orderForm();
        // Code 5 shares the plus press with code 1 and then takes it back with the minus press
        // below.
        if (change == 1 || change == 5)
            QTest::mouseClick(form->plusButton(), Qt::LeftButton);
        if (change == 5)
            QTest::mouseClick(form->minusButton(), Qt::LeftButton);
        if (change == 2)
            QTest::mouseClick(form->termsField(), Qt::LeftButton);
        // Typing goes through the inner line edit as key events, as a user's would. Two blanks are
        // real input but count as nothing entered.
        if (change == 3 || change == 4)
            QTest::keyClicks(form->nameField()->lineEdit(), change == 3 ? QStringLiteral("Ab") : QStringLiteral("  "));
        QCOMPARE(page->guard()->isDirty(), dirty);
        // The quantity cannot go below 1, so minus is enabled from 2 upwards.
        QCOMPARE(form->minusButton()->isEnabled(), form->quantity() > 1);
    }

    // ---- paying
    void theBalanceDecidesTheButton_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("covers");
        // A balance equal to the amount is enough, as the row with 0 for 0 shows, while one cent
        // short is not.
        QTest::newRow("500 for 450") << 450.0 << 500.0 << true;
        QTest::newRow("449.99 for 450") << 450.0 << 449.99 << false;
        QTest::newRow("0 for 0") << 0.0 << 0.0 << true;
    }
    void theBalanceDecidesTheButton()
    {
        QFETCH(double, amount);
        QFETCH(double, balance);
        QFETCH(bool, covers);
        PresaleAppFixture f;
        f.balance = balance;
        PresalePayPage *pay = pushOnList(f, new PresalePayPage(77, amount));
        QTRY_COMPARE(pay->bloc().state().status, PresalePayStatus::ready);
        QCOMPARE(pay->balanceLabel()->text(), presaleMoneyText(balance));
        // Colours set by a style are applied when a widget is polished, so this is forced before
        // the palette is read.
        pay->balanceLabel()->ensurePolished();
        QCOMPARE(pay->balanceLabel()->palette().color(QPalette::WindowText),
                 AppColors::color(covers ? AppColors::kSuccessGreen : AppColors::kErrorRed));
        // Exactly one of the two buttons is on show: pay when the balance covers the amount, top
        // up when it does not.
        QCOMPARE(pay->payButton()->isVisible(), covers);
        QCOMPARE(pay->payButton()->accessibleName(), QStringLiteral("Confirm & pay"));
        QCOMPARE(pay->topUpButton()->isVisible(), !covers);
        if (!covers) {
            f.app->resize(420, 800);
            saveSnapshot(f.app.get(), QStringLiteral("presale_pay_short"));
        }
    }

    void aShortPaymentShowsTheServicesFigures()
    {
        PresaleAppFixture f;
        // The wallet first reports 500, enough for 450, so the pay button shows. The payment reply
        // then claims a balance of 100, and the page has to believe that later figure.
        f.balance = 500;
        f.paymentReply = QJsonObject{{"success", false},
                                     {"code", "insufficient_balance"},
                                     {"message", "Your wallet is short"},
                                     {"balance", 100},
                                     {"required", 450}};
        PresalePayPage *pay = pushOnList(f, new PresalePayPage(77, 450));
        QTRY_COMPARE(pay->bloc().state().status, PresalePayStatus::ready);
        pressShown(pay->payButton());
        // A shortage found while paying leads to the same state as one found on loading: the
        // top-up button shows, now with the service's message as a hint.
        QTRY_VERIFY(pay->topUpButton()->isVisible());
        QCOMPARE(pay->balanceLabel()->text(), QStringLiteral("ETB 100.00"));
        QCOMPARE(labelText(pay, QStringLiteral("presaleAmountDue")), QStringLiteral("ETB 450.00"));
        QCOMPARE(pay->bloc().state().errorMessage, std::optional<QString>(QStringLiteral("Your wallet is short")));
        QCOMPARE(labelText(pay, QStringLiteral("hintText")), QStringLiteral("Your wallet is short"));

        // Back from the deposit page the wallet is read for the page's amount.
        f.balance = 460;
        // This reply belongs to a payment, and none is made after it is set. Its 9000 must
        // therefore not turn up in what the page requires.
        f.paymentReply = QJsonObject{{"success", false}, {"code", "insufficient_balance"}, {"required", 9000}};
        QTest::mouseClick(pay->topUpButton(), Qt::LeftButton);
        WalletDepositPage *deposit = nullptr;
        QTRY_VERIFY((deposit = f.page<WalletDepositPage>()) != nullptr);
        // Counted before the pop, so the wait below needs a wallet read that the return itself
        // caused.
        const int walletReads = f.service.requestCount(kPresaleWalletApi);
        appPop(deposit);
        QTRY_VERIFY(f.service.requestCount(kPresaleWalletApi) > walletReads);
        QTRY_VERIFY(pay->payButton()->isVisible());
        // The amount required is the page's own 450 again, and the new balance of 460 covers it,
        // which brings the pay button back.
        QCOMPARE(pay->bloc().state().required, 450.0);
        QCOMPARE(pay->balanceLabel()->text(), QStringLiteral("ETB 460.00"));
    }

    void aRefusalCanBeRetried()
    {
        PresaleAppFixture f;
        // The code is not the one for a short wallet, so the page goes to failure instead of
        // offering a top-up. The reply has no message either, hence the default text "Payment
        // failed".
        f.paymentReply = QJsonObject{{"success", false}, {"code", "gateway_busy"}};
        PresalePayPage *pay = pushOnList(f, new PresalePayPage(77, 450));
        QTRY_COMPARE(pay->bloc().state().status, PresalePayStatus::ready);
        pressShown(pay->payButton());
        QTRY_COMPARE(pay->bloc().state().status, PresalePayStatus::failure);
        QCOMPARE(labelText(pay, QStringLiteral("hintText")), QStringLiteral("Payment failed"));
        QVERIFY(pay->payButton()->isEnabled());
        // The next press gets a success, and the page must leave for the list without having been
        // opened anew.
        f.paymentReply = QJsonObject{{"success", true}};
        QTest::mouseClick(pay->payButton(), Qt::LeftButton);
        QTRY_VERIFY(f.page<PresalesCatalogPage>());
    }

    void afterPayingNoPageOfTheFlowStays()
    {
        PresaleAppFixture f;
        PresaleDetailPage *page = openPresale(f);
        fillOrder(page->orderForm(), 2);
        QTest::mouseClick(page->orderForm()->submitButton(), Qt::LeftButton);
        PresalePayPage *pay = waitForPayPage(f);
        QTRY_COMPARE(pay->bloc().state().status, PresalePayStatus::ready);
        saveSnapshot(f.app.get(), QStringLiteral("presale_pay"));
        pressShown(pay->payButton());
        QTRY_VERIFY(f.page<PresalesCatalogPage>());
        // A depth of 1 means that the list stands alone: neither the detail page nor the payment
        // page can be reached by going back.
        QCOMPARE(f.router().shellBranchDepth(), 1);
        QCOMPARE(f.lastOf(QStringLiteral("process_payment")).json().value("order_id").toInt(), 77);
        // The message is looked for on the list, because the payment page that caused it is gone
        // by then.
        QTRY_COMPARE(currentSnackBarText(f.router().currentPage()),
                     QStringLiteral("Payment successful. Your order is confirmed."));
        QCOMPARE(currentSnackBarTone(f.router().currentPage()), SnackBarTone::success);
    }

    // ---- an order
    // Back on the orders list after the order's page changed the order
    // (a refund, a payment), the list asks the service again without a
    // loading view and stays where it was scrolled; an order page that sent
    // nothing leaves the list as it is.
    void theOrdersListFollowsWhatAnOrderPageChanged_data()
    {
        QTest::addColumn<bool>("refund");
        QTest::newRow("refund requested") << true;
        QTest::newRow("only looked at") << false;
    }
    void theOrdersListFollowsWhatAnOrderPageChanged()
    {
        QFETCH(bool, refund);
        PresaleAppFixture f;
        // Both answers share this flag: the refund answer sets it, and the next list answer
        // reports it on order 700. The page can thus learn of the refund from the list by asking
        // again.
        bool refunded = false;
        f.answers.insert(QStringLiteral("my_presale_orders"), [&refunded](const HttpRequest &) {
            QJsonArray items;
            // Ids 680 to 700 make 21 rows, enough for the list to scroll, with order 700 as the
            // last.
            for (int id = 680; id <= 700; ++id)
                items.append(QJsonObject{{"order_id", id},
                                         {"book_title", QStringLiteral("Order %1").arg(id)},
                                         {"payment_status", "paid"},
                                         {"refund_requested", id == 700 && refunded}});
            return HttpReply::json({{"success", true}, {"items", items}});
        });
        f.answers.insert(QStringLiteral("request_refund"), [&refunded](const HttpRequest &) {
            refunded = true;
            return HttpReply::json({{"success", true}, {"message", "Refund request received"}});
        });
        auto *orders = f.open<MyPresaleOrdersPage>(QStringLiteral("/my-presale-orders"));
        QTRY_COMPARE(orders->rowTiles().size(), 21);
        // Recording starts after the first load is done, so the loading view of that load is not
        // in the list and a later one would stand out.
        QList<BodyStatus> shown;
        connect(orders->statusBody(), &StatusBody::viewChanged, this,
                [&shown, orders] { shown.append(orders->statusBody()->status()); });

        // Down the list with the wheel (not to its end, which moves with the
        // window's height), then open the last order.
        auto *rows = qobject_cast<QScrollArea *>(orders->statusBody()->view());
        QVERIFY(rows);
        QScrollBar *bar = rows->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // -120 is one wheel notch downwards. The loop stops about halfway, and the cap of 100
        // turns ends it even if the bar does not move.
        for (int turn = 0; turn < 100 && bar->value() < bar->maximum() / 2; ++turn) {
            QWheelEvent wheel(QPointF(50, 50), rows->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(rows->viewport(), &wheel);
        }
        // Taken before the order is opened, as the position the list must have on return.
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        QTest::mouseClick(orderCard(orders, 700), Qt::LeftButton);
        MyPresaleOrderDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = f.page<MyPresaleOrderDetailPage>()) != nullptr && detail->isVisible());
        QCOMPARE(detail->order().orderId, 700);
        QVERIFY(detail->refundButton());
        if (refund) {
            QTest::mouseClick(detail->refundButton(), Qt::LeftButton);
            // The button goes once the service has taken the request, so the page is not left
            // while the refund is still under way.
            QTRY_VERIFY(!detail->refundButton());
        }

        f.router().pop();
        QTRY_VERIFY(f.page<MyPresaleOrdersPage>() == orders && orders->isVisible());
        // A changed order costs one more list request, and its card must then carry the refund
        // flag. The count alone would be reached before the new rows are in place.
        if (refund) {
            QTRY_COMPARE(f.actionCount(QStringLiteral("my_presale_orders")), 2);
            QTRY_VERIFY(orderCard(orders, 700, true));
            QTRY_COMPARE(orders->rowTiles().size(), 21);
        } else {
            QTest::qWait(50); // nothing to wait for: no request may leave
            QCOMPARE(f.actionCount(QStringLiteral("my_presale_orders")), 1);
        }
        // The rows never gave way to the loading view, and stay where they were.
        QVERIFY2(!shown.contains(BodyStatus::loading), "the list showed its loading view");
        // The view is fetched anew instead of using the earlier pointer, as a reload may have put
        // another widget in its place.
        auto *rowsNow = qobject_cast<QScrollArea *>(orders->statusBody()->view());
        QVERIFY(rowsNow);
        QTRY_COMPARE(rowsNow->verticalScrollBar()->value(), scrolled);

        // The order opened again offers what its new state allows.
        QTest::mouseClick(orderCard(orders, 700), Qt::LeftButton);
        QTRY_VERIFY((detail = f.page<MyPresaleOrderDetailPage>()) != nullptr && detail->isVisible());
        // The reopened page is built from the list's current row: after a refund request it has no
        // refund button, and after a mere look it still has one.
        QCOMPARE(detail->refundButton() != nullptr, !refund);
    }

    void anOrderOffersWhatItsStatusAllows_data()
    {
        // Paying is offered for a pending order and a refund for a paid one without a request. The
        // banner follows the request flag and not the status, so a refunded order shows it if a
        // refund was asked for.
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("refundRequested");
        QTest::addColumn<bool>("pay");
        QTest::addColumn<bool>("refund");
        QTest::addColumn<bool>("banner");
        QTest::newRow("pending") << "pending" << false << true << false << false;
        QTest::newRow("paid") << "paid" << false << false << true << false;
        QTest::newRow("paid, refund asked") << "paid" << true << false << false << true;
        QTest::newRow("cancelled") << "cancelled" << false << false << false << false;
        QTest::newRow("refunded") << "refunded" << false << false << false << false;
        QTest::newRow("refunded, asked") << "refunded" << true << false << false << true;
    }
    void anOrderOffersWhatItsStatusAllows()
    {
        QFETCH(QString, status);
        QFETCH(bool, refundRequested);
        QFETCH(bool, pay);
        QFETCH(bool, refund);
        QFETCH(bool, banner);
        PresaleAppFixture f;
        // The total is sent as the string "320" and differs on purpose from 2 x 150 = 300, so the
        // checks can tell which figure the page uses. The page is built from the order itself and
        // has no load to wait for.
        auto *page = pushOnList(f, new MyPresaleOrderDetailPage(order({{"order_id", 7},
                                                                       {"book_title", "Tej"},
                                                                       {"author_name", "Hirut"},
                                                                       {"quantity", 2},
                                                                       {"unit_price", 150},
                                                                       {"total_amount", "320"},
                                                                       {"payment_status", status},
                                                                       {"refund_requested", refundRequested}})));
        QCOMPARE(page->payButton() != nullptr, pay);
        QCOMPARE(page->refundButton() != nullptr, refund);
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("presaleRefundRequested")) != nullptr, banner);
        QCOMPARE(labelText(page, QStringLiteral("presaleOrderTotal")), QStringLiteral("ETB 320.00"));
        if (refund) {
            // The first reason is chosen from the start: the field's value is the key sent to the
            // service, and the box shows its readable text.
            QCOMPARE(page->reasonField()->value().toString(), QStringLiteral("delayed_publication"));
            QCOMPARE(page->reasonField()->comboBox()->currentText(), QStringLiteral("Publication is delayed"));
            saveSnapshot(f.app.get(), QStringLiteral("presale_order_paid"));
        }
        if (pay) {
            // The order's total, not the unit price times the quantity.
            QTest::mouseClick(page->payButton(), Qt::LeftButton);
            PresalePayPage *payPage = waitForPayPage(f);
            QCOMPARE(payPage->amount(), 320.0);
            QCOMPARE(payPage->orderId(), 7);
        }
    }

    void anOrderWithoutDetailsShowsDashes()
    {
        PresaleAppFixture f;
        // An order with nothing but its id must still make a full page, with a general title and
        // dashes in place of the missing details.
        auto *page = pushOnList(f, new MyPresaleOrderDetailPage(order({{"order_id", 8}})));
        QCOMPARE(page->findChild<FormSectionCard *>(QStringLiteral("presaleOrderCard"))->title(),
                 QStringLiteral("Presale order"));
        QVERIFY(page->findChildren<QLabel *>().end() !=
                std::find_if(page->findChildren<QLabel *>().begin(), page->findChildren<QLabel *>().end(),
                             [](QLabel *label) { return label->text() == QStringLiteral("by \u2014"); }));
        // These four labels stay in place without a value and show a dash, so the rows of the card
        // do not depend on the data.
        for (const char *name :
             {"presaleOrderExpected", "presaleOrderShippingName", "presaleOrderPhone", "presaleOrderAddress"})
            QCOMPARE(labelText(page, QLatin1String(name)), QStringLiteral("\u2014"));
    }

    void aRefundSendsTheReasonAndTrimmedNotes_data()
    {
        // The whole body is compared, so a key too many fails as well: blank notes must leave
        // request_notes out, not send it empty.
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("blank notes") << "   " << QJsonObject{{"order_id", 7}, {"refund_type", "other"}};
        QTest::newRow("notes") << "  Two years late  "
                               << QJsonObject{
                                      {"order_id", 7}, {"refund_type", "other"}, {"request_notes", "Two years late"}};
    }
    void aRefundSendsTheReasonAndTrimmedNotes()
    {
        QFETCH(QString, notes);
        QFETCH(QJsonObject, body);
        PresaleAppFixture f;
        auto *page = pushOnList(f, new MyPresaleOrderDetailPage(order({{"order_id", 7}, {"payment_status", "paid"}})));
        // Picks a reason other than the preset one, which proves that the choice is sent and not
        // the default.
        chooseEntry(page->reasonField()->comboBox(), QStringLiteral("other"));
        page->notesField()->setText(notes);
        QTest::mouseClick(page->refundButton(), Qt::LeftButton);
        QTRY_COMPARE(f.actionCount(QStringLiteral("request_refund")), 1);
        QCOMPARE(f.lastOf(QStringLiteral("request_refund")).json(), body);
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Refund request received"));
        QCOMPARE(currentSnackBarTone(page), SnackBarTone::success);
    }

    // Once the service has the request the form gives way to the banner, so
    // a second press cannot send a second request.
    void aRefundThatWentThroughLeavesOnlyTheBanner()
    {
        PresaleAppFixture f;
        auto *page = pushOnList(f, new MyPresaleOrderDetailPage(order({{"order_id", 7}, {"payment_status", "paid"}})));
        QTest::keyClicks(page->notesField()->plainTextEdit(), QStringLiteral("Late"));
        // A QPointer turns null when its widget is deleted, which lets the test wait for the
        // button to go without touching freed memory.
        QPointer<QPushButton> button = page->refundButton();
        // The position is kept in the page's coordinates while the button still exists, for the
        // press at the same spot later on.
        const QPoint where = button->mapTo(page, button->rect().center());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Refund request received"));
        // The button must be destroyed and not just hidden; the page's own pointer to it is then
        // checked to be null as well.
        QTRY_VERIFY(!button);
        QVERIFY(!page->refundButton());
        QWidget *banner = page->findChild<QWidget *>(QStringLiteral("presaleRefundRequested"));
        QVERIFY(banner && banner->isVisible());
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("presaleRefundCard")));
        // The page updates its own copy of the order, so it shows the request without asking the
        // service again.
        QVERIFY(page->order().refundRequested);
        // Nothing is left unsaved, and a press where the button was sends nothing.
        QVERIFY(!page->guard()->isDirty());
        QVERIFY(!page->guard()->isSaving());
        // Presses whatever now lies at that spot, or the page itself when no child is there, since
        // childAt gives null in that case.
        QTest::mouseClick(page->childAt(where) ? page->childAt(where) : page, Qt::LeftButton);
        QTest::qWait(50); // nothing to wait for: no request may leave
        QCOMPARE(f.actionCount(QStringLiteral("request_refund")), 1);
        saveSnapshot(f.app.get(), QStringLiteral("presale_order_refund_requested"));
    }

    void aRefusedRefundKeepsTheForm()
    {
        PresaleAppFixture f;
        // The refusal carries no message, so the page falls back to its own text.
        f.refundReply = QJsonObject{{"success", false}};
        auto *page = pushOnList(f, new MyPresaleOrderDetailPage(order({{"order_id", 7}, {"payment_status", "paid"}})));
        page->notesField()->setText(QStringLiteral("Late"));
        QTest::mouseClick(page->refundButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Failed to request refund"));
        QCOMPARE(currentSnackBarTone(page), SnackBarTone::error);
        // Unlike after a success, the form stays with its notes and an enabled button, so the same
        // request can be sent again.
        QVERIFY(page->refundButton()->isEnabled());
        QCOMPARE(page->notesField()->text(), QStringLiteral("Late"));
    }

    void theRefundFormIsDirtyOnlyWhenChanged()
    {
        PresaleAppFixture f;
        auto *page = pushOnList(f, new MyPresaleOrderDetailPage(order({{"order_id", 7}, {"payment_status", "paid"}})));
        QVERIFY(!page->guard()->isDirty());
        // Dirtiness is a comparison with the form's first values: another reason sets it, and
        // choosing "delayed_publication" again clears it.
        chooseEntry(page->reasonField()->comboBox(), QStringLiteral("other"));
        QVERIFY(page->guard()->isDirty());
        chooseEntry(page->reasonField()->comboBox(), QStringLiteral("delayed_publication"));
        QVERIFY(!page->guard()->isDirty());
        // A single typed character is enough to make the form dirty, even with the reason back at
        // its first value.
        QTest::keyClicks(page->notesField()->plainTextEdit(), QStringLiteral("x"));
        QVERIFY(page->guard()->isDirty());
    }
};

// Supplies the program's entry point for this class; the moc output is included here because the
// class lives in a source file and not in a header.
KIRU_TEST_MAIN(TestPresalePages)
#include "tst_presale_pages.moc"
