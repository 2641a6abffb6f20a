/*
 * Runs presale campaigns, orders, payments and refunds against a local sample service, first
 * through the repository and then by driving the real pages. Each test builds its own service and
 * container, stores an account token, and only then makes requests, so terms, orders and balances
 * do not carry over between tests. Repository calls go through runTask, with valueOf or failureOf
 * picking the side of the result to check. The two whole-app tests build the app on the same
 * container, click through its pages and wait for each asynchronous step before the next.
 */
#include <QToolButton>
#include <QtTest>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/catalog/presentation/pages/catalog_list_pages.h"
#include "features/presales/domain/repositories/presale_repository.h"
#include "features/presales/presentation/pages/manage_presale_page.h"
#include "features/presales/presentation/pages/my_presale_order_detail_page.h"
#include "features/presales/presentation/pages/presale_create_page.h"
#include "features/presales/presentation/pages/presale_detail_page.h"
#include "features/presales/presentation/pages/presale_pay_page.h"
#include "features/presales/presentation/states/presale_pay_bloc.h"
#include "features/presales/presentation/widgets/presale_create_fields.h"
#include "features/presales/presentation/widgets/presale_order_form.h"
#include "features/presales/presentation/widgets/presale_widgets.h"
#include "features/wallet/domain/repositories/wallet_repository.h"
#include "presale_outcome.h"
#include "support/page_driving.h"
#include "support/result_outcome.h"
#include "support/sample_service_fixture.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The sample web service's presales, driven through the app's own
// repository as the sample account.
class TestPresaleSample : public QObject {
    Q_OBJECT

private:
    // Member order matters: the container takes its address from the running sample service, so
    // the service must be built first. Destruction runs in reverse, so the repository and
    // container go before the service they talk to.
    struct Signed {
        SampleService sample;
        TestContainer container{sample.url()};
        std::shared_ptr<PresaleRepository> presales;
        Signed()
        {
            // The account must exist in the sample store, as the lookup is dereferenced directly.
            // The token is stored before any request is made, which is what signs them in.
            container.storeToken(
                sample.store.issueToken(sample.store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
            presales = container.get<PresaleRepository>();
        }
        // Places an order with buyer details that pass validation, so only the presale and
        // quantity vary. Returns the order id that processPayment and requestRefund take, or
        // nothing when the order is refused. Buyer terms must have been accepted first. The spaced
        // phone number also shows that spaces are allowed.
        std::optional<int> order(int presaleId, int quantity)
        {
            return valueOf(runTask(presales->placeOrder({presaleId, quantity, QStringLiteral("Abebe"),
                                                         QStringLiteral("0911 22 33 44"), QStringLiteral("Bole")})));
        }
    };

private Q_SLOTS:
    // Qt Test runs private slots like this one as separate test functions, so a new test only has
    // to be added here.
    void openFullAndDraftCampaigns()
    {
        Signed s;
        const auto open = valueOf(runTask(s.presales->getPresaleDetail(1)));
        QVERIFY(open && open->isActive() && open->bookDescription);
        const auto full = valueOf(runTask(s.presales->getPresaleDetail(9)));
        // The order limit is optional, so it is checked for presence before it is read. Full means
        // the current orders have reached the limit or passed it.
        QVERIFY(full && full->maxOrders && full->currentOrders >= *full->maxOrders);
        const auto draft = valueOf(runTask(s.presales->getPresaleDetail(11)));
        QVERIFY(draft && draft->isDraft());
        // An unknown id comes back as a failure with a message, not as an empty presale.
        QCOMPARE(failureOf(runTask(s.presales->getPresaleDetail(999))), QStringLiteral("Presale not found"));
    }

    void theAuthorCreatesAndManagesCampaigns()
    {
        Signed s;
        const auto author = valueOf(runTask(s.presales->getAuthorStatus()));
        QVERIFY(author && author->isAuthor);
        // The two kinds of terms are apart.
        QVERIFY(valueOf(runTask(s.presales->acceptTerms(QStringLiteral("buyer")))));
        // Accepting the buyer terms just above must leave the author terms unaccepted; a single
        // shared flag would fail here.
        QCOMPARE(valueOf(runTask(s.presales->getTermsStatus(QStringLiteral("author")))), std::optional<bool>(false));
        QVERIFY(valueOf(runTask(s.presales->acceptTerms(QStringLiteral("author")))));
        QCOMPARE(valueOf(runTask(s.presales->getTermsStatus(QStringLiteral("author")))), std::optional<bool>(true));

        CreatePresaleParams params;
        params.bookTitle = QStringLiteral("The Salt Road");
        params.category = QStringLiteral("Fiction");
        params.language = QStringLiteral("English");
        params.expectedPublicationDate = QStringLiteral("2027-06-01");
        params.presalePrice = 250;
        const std::optional<int> id = valueOf(runTask(s.presales->createPresale(params)));
        QVERIFY(id && *id > 0);
        // The campaign is read back by its new id, so the checks cover what the service stored and
        // not just the reply. A created campaign starts as pending, unlike #52 below, which is
        // still a draft.
        const auto created = valueOf(runTask(s.presales->getPresaleDetail(*id)));
        QVERIFY(created);
        QCOMPARE(created->status, QStringLiteral("pending"));
        QCOMPARE(created->bookTitle, QStringLiteral("The Salt Road"));

        const auto orders = valueOf(runTask(s.presales->getPresaleOrdersForAuthor(50)));
        QVERIFY(orders && orders->size() == 3 && !orders->first().buyerName);
        // #50 is active, started and received: locked 1050, so an advance of
        // at most 525.
        QCOMPARE(failureOf(runTask(s.presales->submitApproval(50))), QStringLiteral("Only drafts can be submitted"));
        // Half of 1050 is 525, so 525.01 is one cent over and is refused, while exactly 525 is
        // accepted next. The pair pins the limit as inclusive, and shows that a refused request
        // does not block a later one.
        QVERIFY(failureOf(runTask(s.presales->requestAdvancePayment(50, 525.01, std::nullopt)))
                    .startsWith(QStringLiteral("The amount exceeds")));
        QVERIFY(valueOf(runTask(s.presales->requestAdvancePayment(50, 525, QStringLiteral("Printing")))));
        const auto after = valueOf(runTask(s.presales->getPresaleDetail(50)));
        QVERIFY(after && after->advancePaymentRequested && after->advancePaymentAmount == 525.0);
        // Submitting moves a draft to pending, the same status a newly created campaign has.
        QVERIFY(valueOf(runTask(s.presales->submitApproval(52))));
        QCOMPARE(valueOf(runTask(s.presales->getPresaleDetail(52)))->status, QStringLiteral("pending"));
    }

    void anotherAccountIsNoAuthor()
    {
        SampleService sample;
        TestContainer container{sample.url()};
        container.storeToken(
            sample.store.issueToken(sample.store.accountByEmail(sample::SampleStore::kTelegramEmail)->id));
        auto presales = container.get<PresaleRepository>();
        const auto status = valueOf(runTask(presales->getAuthorStatus()));
        QVERIFY(status && !status->isAuthor);
        // The parameters are left empty on purpose of the check: the refusal is about author
        // registration, so that rule is applied before any complaint about missing fields. The
        // code is compared because it identifies the reason without depending on the message text.
        const auto refused = runTask(presales->createPresale(CreatePresaleParams{}));
        QVERIFY(refused.value->isLeft());
        QCOMPARE(refused.value->left().code, QStringLiteral("author_registration_required"));
    }

    void anOrderNeedsTheTermsAndKeepsItsLimits()
    {
        Signed s;
        QCOMPARE(valueOf(runTask(s.presales->getTermsStatus(QStringLiteral("buyer")))), std::optional<bool>(false));
        // Everything in this order is valid except that the terms are not accepted yet, so it must
        // run before acceptTerms. The refusal has to be recognised by PresaleActionFailure, not
        // merely be some failure.
        const auto refused = runTask(s.presales->placeOrder({1, 1, "A", "0911223344", "B"}));
        QVERIFY(refused.value->isLeft() && PresaleActionFailure::isOne(refused.value->left()));
        QVERIFY(valueOf(runTask(s.presales->acceptTerms(QStringLiteral("buyer")))));
        QCOMPARE(valueOf(runTask(s.presales->getTermsStatus(QStringLiteral("buyer")))), std::optional<bool>(true));
        // From here each order breaks one rule and keeps the rest valid, so the message can only
        // come from that rule. Here 11 is one past the upper limit of 10.
        QCOMPARE(failureOf(runTask(s.presales->placeOrder({1, 11, "A", "0911223344", "B"}))),
                 QStringLiteral("Quantity must be between 1 and 10"));
        QCOMPARE(failureOf(runTask(s.presales->placeOrder({1, 1, "A", "091122", "B"}))),
                 QStringLiteral("Enter a valid phone number"));
        // Presale 9 is the campaign whose orders have reached their limit, so a correct order for
        // it is still turned away.
        QCOMPARE(failureOf(runTask(s.presales->placeOrder({9, 1, "A", "0911223344", "B"}))),
                 QStringLiteral("This presale is not open for orders"));
        // A valid order still goes through after the refusals.
        QVERIFY(s.order(1, 2));
    }

    void aPaymentMovesTheMoneyOnce()
    {
        Signed s;
        QVERIFY(valueOf(runTask(s.presales->acceptTerms(QStringLiteral("buyer")))));
        auto wallet = s.container.get<WalletRepository>();
        // 3 x 450 is more than the 1250.50 of the sample wallet.
        const std::optional<int> big = s.order(1, 3);
        QVERIFY(big);
        // A short balance is reported as a successful call whose value carries the balance and the
        // required sum, 3 x 450 = 1350, so it is read with valueOf and not failureOf.
        const auto shortOf = valueOf(runTask(s.presales->processPayment(*big)));
        QVERIFY(shortOf && shortOf->insufficientBalance);
        QCOMPARE(shortOf->balance, std::optional<double>(1250.5));
        QCOMPARE(shortOf->required, std::optional<double>(1350.0));

        // The unpaid order took nothing from the wallet, so 2 x 450 = 900 still fits in 1250.50
        // and leaves 350.50.
        const std::optional<int> small = s.order(1, 2);
        QVERIFY(small);
        const auto paid = valueOf(runTask(s.presales->processPayment(*small)));
        QVERIFY(paid && paid->success);
        QCOMPARE(valueOf(runTask(wallet->getSummary()))->balance, 350.5);
        // The wallet now holds 350.50, less than the 900 of this order, yet the shortage flag must
        // stay off: a repeated payment is refused for being repeated, before the balance matters.
        // The unchanged balance below confirms that nothing was charged twice.
        const auto again = valueOf(runTask(s.presales->processPayment(*small)));
        QVERIFY(again && !again->success && !again->insufficientBalance);
        QCOMPARE(valueOf(runTask(wallet->getSummary()))->balance, 350.5);

        // Only the paid order can be refunded, and only once. The second request and the one for
        // the unpaid order get the same message.
        QVERIFY(valueOf(runTask(s.presales->requestRefund(*small, QStringLiteral("other"), std::nullopt))));
        QCOMPARE(failureOf(runTask(s.presales->requestRefund(*small, QStringLiteral("other"), std::nullopt))),
                 QStringLiteral("A refund cannot be requested for this order"));
        QCOMPARE(failureOf(runTask(s.presales->requestRefund(*big, QStringLiteral("other"), std::nullopt))),
                 QStringLiteral("A refund cannot be requested for this order"));
    }

    // As a reader would: the list, a campaign, two copies, the payment, then
    // the order among the presale orders with its refund.
    void theWholeAppCreatesACampaignAndSubmitsADraft()
    {
        // Must come before the app is built, so that paths from QStandardPaths point to test
        // locations and the user's own files stay untouched.
        QStandardPaths::setTestModeEnabled(true);
        Signed s;
        // Declared after the fixture so that the app is destroyed first, while the container and
        // service it uses still exist.
        KiruBooksApp app(s.container.locator);
        app.resize(1280, 900);
        app.show();
        // The stored token is turned into a signed-in state asynchronously, so navigation waits
        // for it.
        QTRY_VERIFY(s.container.get<AuthBloc>()->state().isAuthenticated());
        app.router().go(QStringLiteral("/presales/create"));
        PresaleCreatePage *create = nullptr;
        // The macro evaluates its whole expression again on every try, so the assignment picks up
        // the page once the router has switched. The order of the conditions keeps a null page or
        // button from being dereferenced.
        QTRY_VERIFY((create = qobject_cast<PresaleCreatePage *>(app.router().currentPage())) &&
                    create->acceptButton() && create->acceptButton()->isVisible());
        QTest::mouseClick(create->acceptButton(), Qt::LeftButton);
        QTRY_VERIFY(create->fields() && create->fields()->isVisible());
        PresaleCreateFields *fields = create->fields();
        fields->titleField()->setText(QStringLiteral("The Salt Road"));
        chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
        fields->presalePriceField()->setText(QStringLiteral("250"));
        fields->pickDate();
        QTRY_VERIFY(fields->dateDialog() && fields->dateDialog()->isVisible());
        // The dialog is accepted without choosing a day, so its preselected date is used. The
        // field is then waited for, since submitting needs the date filled in.
        fields->dateDialog()->accept();
        QTRY_VERIFY(!fields->dateField()->text().isEmpty());
        create->submit();
        // Leaving the create page is the sign that the submission went through.
        QTRY_VERIFY(!qobject_cast<PresaleCreatePage *>(app.router().currentPage()));

        app.router().go(QStringLiteral("/my-presales"));
        MyPresalesPage *mine = nullptr;
        QTRY_VERIFY((mine = qobject_cast<MyPresalesPage *>(app.router().currentPage())) && mine->grid());
        // Opens a campaign from the author's list. The click lands half the card's width from both
        // the left and the top, so a card 200 wide is hit at (100, 100) whatever its height.
        const auto openCard = [&](int index) {
            CatalogBookCard *card = nullptr;
            QTRY_VERIFY((card = mine->grid()->cardAt(index)) != nullptr && card->isVisible());
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
        };
        // The new campaign comes first, waiting for review.
        openCard(0);
        ManagePresalePage *manage = nullptr;
        QTRY_VERIFY((manage = qobject_cast<ManagePresalePage *>(app.router().currentPage())) != nullptr);
        // The presale is read from the state only after loading has succeeded; before that it may
        // not be there.
        QTRY_COMPARE(manage->bloc().state().status, PresaleManageStatus::success);
        QCOMPARE(manage->bloc().state().presale->status, QStringLiteral("pending"));
        QCOMPARE(manage->bloc().state().presale->bookTitle, QStringLiteral("The Salt Road"));
        QVERIFY(manage->actionButtons().isEmpty());
        appPop(manage);

        // #52, a draft, is sent for approval.
        QTRY_COMPARE(app.router().currentPage(), mine);
        // The index counts the campaign created above, which pushed the others down by one.
        // Without that step #52 would be at index 2. The id check below catches a changed order.
        openCard(3);
        QTRY_VERIFY((manage = qobject_cast<ManagePresalePage *>(app.router().currentPage())) != nullptr);
        QTRY_COMPARE(manage->presaleId(), 52);
        QPushButton *submit = nullptr;
        QTRY_VERIFY((submit = manage->findChild<QPushButton *>(QStringLiteral("presaleSubmitApproval"))) &&
                    submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(manage), QStringLiteral("Presale submitted for admin approval"));
        QTRY_COMPARE(manage->bloc().state().status, PresaleManageStatus::success);
        // Waited for, because the snack bar can show before the page's state holds the new status.
        QTRY_COMPARE(manage->bloc().state().presale->status, QStringLiteral("pending"));
        QVERIFY(manage->actionButtons().isEmpty());
    }

    void theWholeAppOrdersPaysAndAsksForARefund()
    {
        QStandardPaths::setTestModeEnabled(true);
        Signed s;
        KiruBooksApp app(s.container.locator);
        app.resize(1280, 900);
        app.show();
        QTRY_VERIFY(s.container.get<AuthBloc>()->state().isAuthenticated());
        app.router().go(QStringLiteral("/presales"));
        PresalesCatalogPage *list = nullptr;
        QTRY_VERIFY((list = qobject_cast<PresalesCatalogPage *>(app.router().currentPage())) && list->grid());
        CatalogBookCard *card = nullptr;
        QTRY_VERIFY((card = list->grid()->cardAt(0)) != nullptr && card->isVisible());
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));

        PresaleDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = qobject_cast<PresaleDetailPage *>(app.router().currentPage())) && detail->orderForm());
        PresaleOrderForm *form = detail->orderForm();
        form->nameField()->setText(QStringLiteral("Abebe"));
        form->phoneField()->setText(QStringLiteral("0911 22 33 44"));
        form->addressField()->setText(QStringLiteral("Bole, Addis Ababa"));
        // The form starts at one copy, so one click makes two. The pay page confirms it with 2 x
        // 450 = 900.
        QTest::mouseClick(form->plusButton(), Qt::LeftButton);
        // Ticking this box takes the place of the acceptTerms call that the repository tests make
        // before ordering.
        QTest::mouseClick(form->termsField(), Qt::LeftButton);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);

        PresalePayPage *pay = nullptr;
        QTRY_VERIFY((pay = qobject_cast<PresalePayPage *>(app.router().currentPage())) != nullptr);
        QCOMPARE(pay->amount(), 900.0);
        QTRY_VERIFY(pay->payButton() && pay->payButton()->isVisible());
        QTest::mouseClick(pay->payButton(), Qt::LeftButton);
        // Payment returns to the same list page the journey started from, with the detail and pay
        // pages gone, and the message is looked for there.
        QTRY_COMPARE(app.router().currentPage(), list);
        QTRY_COMPARE(currentSnackBarText(list), QStringLiteral("Payment successful. Your order is confirmed."));
        QCOMPARE(valueOf(runTask(s.container.get<WalletRepository>()->getSummary()))->balance, 350.5);

        app.router().go(QStringLiteral("/my-presale-orders"));
        MyPresaleOrdersPage *orders = nullptr;
        QTRY_VERIFY((orders = qobject_cast<MyPresaleOrdersPage *>(app.router().currentPage())) &&
                    !orders->rowTiles().isEmpty());
        // The click goes to the card inside the row, not to the row itself. The paid check below
        // confirms that the first row is an order that was paid.
        QTest::mouseClick(orders->rowTiles().first()->findChild<QWidget *>(QStringLiteral("featureCard")),
                          Qt::LeftButton);
        MyPresaleOrderDetailPage *order = nullptr;
        QTRY_VERIFY((order = qobject_cast<MyPresaleOrderDetailPage *>(app.router().currentPage())) != nullptr);
        QVERIFY(order->order().isPaid());
        QVERIFY(order->refundButton());
        QTest::mouseClick(order->refundButton(), Qt::LeftButton);
        // The order page stays open after the request, so the message is read from it.
        QTRY_COMPARE(currentSnackBarText(order),
                     QStringLiteral("Refund request submitted. We will review it shortly."));
    }
};

// The test class is declared in a source file with Q_OBJECT, so the moc output is included below,
// after the class; without it the program would not link.
KIRU_TEST_MAIN(TestPresaleSample)
#include "tst_presale_sample.moc"
