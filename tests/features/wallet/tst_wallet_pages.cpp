/*
 * Drives the wallet page and the deposit page inside the whole app against canned replies, and
 * checks the widgets and the requests that were sent. Each test makes its own WalletAppFixture,
 * whose handler reads the reply members at every request, so a test can change a reply before it
 * opens a page or presses retry. Loading goes on after a page has opened, so tests wait for a
 * status, a widget or a request count before they read the page. A count of summary requests taken
 * before an action, and compared after it, shows whether the wallet was loaded again.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "core/theme/app_colors.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/payment_proof_form.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/wallet/presentation/pages/wallet_deposit_page.h"
#include "features/wallet/presentation/pages/wallet_page.h"
#include "features/wallet/presentation/widgets/wallet_tile.h"
#include "support/fake_pickers.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The summary, the transactions and the deposit all use this one path. The fixture tells them
// apart by method and by the action in the query.
const QString kWalletApi = QStringLiteral("/api/wallet-api.php");

// Mixes the shapes the page has to cope with: amounts as number and as text, an empty payment
// method, M-Pesa outside mobile_money while Telebirr is inside, and no currency.
QJsonObject walletSummaryJson()
{
    return {{"success", true},
            {"balance", "1250.50"},
            {"recent_deposits", QJsonArray{QJsonObject{{"amount", 500},
                                                       {"status", "pending"},
                                                       {"payment_method", ""},
                                                       {"created_at", "2026-12-01 10:00:00"}},
                                           QJsonObject{{"amount", "1000"},
                                                       {"status", "approved"},
                                                       {"payment_method", "telebirr"},
                                                       {"created_at", "2026-11-20 09:00:00"}}}},
            {"payment_info", QJsonObject{{"bank_name", "CBE"},
                                         {"account_name", "Kiru Books"},
                                         {"account_number", "1000123"},
                                         {"mobile_money", QJsonObject{{"telebirr", "0911223344"}}},
                                         {"m_pesa", "0700123456"}}}};
}

// Covers a negative, a zero and a positive amount. The zero entry also has an empty description
// and no date, so its tile must do without both.
QJsonObject walletTransactionsJson()
{
    return {{"success", true},
            {"transactions", QJsonArray{QJsonObject{{"type", "purchase"},
                                                    {"amount", -150},
                                                    {"description", "Presale order"},
                                                    {"created_at", "2026-12-02"}},
                                        QJsonObject{{"type", "bonus"}, {"amount", 0}, {"description", ""}},
                                        QJsonObject{{"type", "deposit"},
                                                    {"amount", "1000"},
                                                    {"description", "Deposit via Telebirr"},
                                                    {"created_at", "2026-11-20"}}}}};
}

// The whole app signed in, with a wallet the test can change before
// opening it, and a fake picker for the receipt.
struct WalletAppFixture : WholeAppFixture {
    WalletAppFixture()
    {
        // The account and the wallet handler are set up before start, so that they are in place
        // for whatever the app asks for while starting.
        serveAccount(true);
        // The handler holds this and returns the members as they are at the time of the request,
        // which is what lets a test assign a new reply later. The fixture must therefore stay
        // where it was made.
        service.on(kWalletApi, [this](const HttpRequest &request) {
            // The order matters: a POST is a deposit whatever its query, a GET with the
            // transactions action is the list, and what remains is the summary.
            if (request.method == "POST")
                return deposit;
            if (request.queryValue("action") == QLatin1String("transactions"))
                return transactions;
            return summary;
        });
        // The app gets the same picker object the fixture keeps, so an answer queued on the
        // fixture reaches the form.
        start(true, [this](ContainerConfig &config) { config.imagePicker = picker; });
    }

    // Summary requests so far (the wallet's loads and the deposit page's).
    int summaryRequests() const
    {
        int count = 0;
        // The transactions request is also a GET on this path, so requests with an action are left
        // out. Otherwise one load of the wallet would count twice.
        for (const HttpRequest &request : service.requestsTo(kWalletApi))
            count += request.method == "GET" && !request.hasQuery("action") ? 1 : 0;
        return count;
    }

    // The deposits sent so far, in order.
    QList<HttpRequest> deposits() const
    {
        QList<HttpRequest> posts;
        for (const HttpRequest &request : service.requestsTo(kWalletApi)) {
            if (request.method == "POST")
                posts.append(request);
        }
        return posts;
    }

    WalletPage *openWallet()
    {
        WalletPage *page = open<WalletPage>("/wallet");
        // The QTRY macros leave the function with a plain return when they fail, which doesn't
        // compile in one that returns a pointer, so the wait sits in a lambda called at once. A
        // failed wait is recorded and the page is still returned.
        if (page)
            [&] { QTRY_COMPARE(page->status()->status(), BodyStatus::content); }();
        return page;
    }

    // Presses "Deposit" on the wallet and waits for the deposit page.
    WalletDepositPage *openDeposit(WalletPage *wallet)
    {
        auto *button = wallet->findChild<QPushButton *>("walletDepositButton");
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        WalletDepositPage *shown = nullptr;
        // The page is looked up again on each try because it may not exist right after the click.
        // If the time runs out, the result can be null or a page that isn't visible, so callers
        // check it.
        [&] { QTRY_VERIFY((shown = page<WalletDepositPage>()) != nullptr && shown->isVisible()); }();
        return shown;
    }

    // Fills in only the amount, the reference and the screenshot; method and notes stay as the
    // form has them. The picker's answer is queued before pickScreenshot runs, because the pick
    // takes its file from there, and runTask waits until the pick is done.
    void fillDeposit(PaymentProofForm *form, const QString &amount, const QString &reference)
    {
        form->amountField()->setText(amount);
        form->referenceField()->setText(reference);
        picker->answer({fixtures.image("receipt.png", 60, 120)});
        runTask(form->pickScreenshot());
    }

    // These defaults are set before the constructor's body runs, so the handler has a full set of
    // replies from the first request on.
    HttpReply summary = HttpReply::json(walletSummaryJson());
    HttpReply transactions = HttpReply::json(walletTransactionsJson());
    HttpReply deposit = HttpReply::json({{"success", true}});
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    Fixtures fixtures;
};

// Writes each tile as "title | subtitle", plus its trailing text and colour when there is one,
// such as "-150.00 red". A colour other than red or navy becomes "?", so it fails the comparison
// visibly.
QStringList describe(const QList<WalletTile *> &tiles)
{
    QStringList rows;
    for (WalletTile *tile : tiles) {
        QString row = tile->title() + " | " + tile->subtitle();
        if (!tile->trailing().isEmpty())
            row += " | " + tile->trailing() +
                   (tile->trailingColor() == AppColors::color(AppColors::kErrorRed) ? " red"
                    : tile->trailingColor() == AppColors::color(AppColors::kNavy)   ? " navy"
                                                                                    : " ?");
        rows.append(row);
    }
    return rows;
}

// The headings share one object name, and the callers compare their order as well as their texts.
QStringList headings(QWidget *page)
{
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>("walletHeading"))
        texts.append(label->text());
    return texts;
}

} // namespace

class TestWalletPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. Test mode sends the standard paths to separate folders, so the
    // app started by the fixtures keeps away from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theWalletShowsBalanceAccountsDepositsAndTransactions()
    {
        WalletAppFixture f;
        WalletPage *wallet = f.openWallet();
        QVERIFY(wallet);
        QCOMPARE(wallet->appBar()->title(), QStringLiteral("Wallet"));
        // No currency in the reply: birr.
        QCOMPARE(wallet->findChild<QLabel *>("walletBalance")->text(), QStringLiteral("ETB 1250.50"));
        QCOMPARE(wallet->findChild<QLabel *>("walletBalanceCaption")->text(), QStringLiteral("Available balance"));
        QCOMPARE(headings(wallet), (QStringList{"Payment details", "Recent deposits", "Transactions"}));
        QCOMPARE(describe(wallet->paymentTiles()),
                 (QStringList{"CBE | Kiru Books \u00B7 1000123", "Telebirr | 0911223344", "M-Pesa | 0700123456"}));
        // An empty payment method is left out together with its separator, so the first tile goes
        // straight from status to date.
        QCOMPARE(describe(wallet->depositTiles()),
                 (QStringList{"ETB 500.00 | pending \u00B7 2026-12-01 10:00:00",
                              "ETB 1000.00 | approved \u00B7 telebirr \u00B7 2026-11-20 09:00:00"}));
        // The bonus has an empty description, so its type serves as the title and, with no date,
        // as the whole subtitle. Zero counts as incoming: a plus sign and navy.
        QCOMPARE(describe(wallet->transactionTiles()),
                 (QStringList{"Presale order | purchase \u00B7 2026-12-02 | -150.00 red", "bonus | bonus | +0.00 navy",
                              "Deposit via Telebirr | deposit \u00B7 2026-11-20 | +1000.00 navy"}));
        QVERIFY(!wallet->findChild<QLabel *>("walletNoTransactions"));
        saveSnapshot(f.app.get(), "wallet_page");
        auto *list = wallet->findChild<QScrollArea *>("walletList");
        // Scrolls to the end so the second picture shows the lower part of the list.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        saveSnapshot(f.app.get(), "wallet_page_end");

        // F5 loads the wallet again.
        f.app->activateWindow();
        // A widget can only have the focus in an active window, so without this wait the hasFocus
        // check below could fail.
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        const int before = f.summaryRequests();
        // The key goes to the back button, which shows that F5 reloads the wallet even while a
        // button has the focus.
        auto *back = f.app->findChild<QToolButton *>(QStringLiteral("pageNavBack"));
        back->setFocus();
        QVERIFY(back->hasFocus());
        QTest::keyClick(back, Qt::Key_F5);
        QTRY_COMPARE(f.summaryRequests(), before + 1);
        QTRY_COMPARE(wallet->status()->status(), BodyStatus::content);
    }

    void aWalletWithoutPaymentInfoOrTransactions()
    {
        WalletAppFixture f;
        QJsonObject summary = walletSummaryJson();
        summary.remove("payment_info");
        summary.remove("recent_deposits");
        summary.insert("currency", "USD");
        // The replies are replaced before the wallet opens, because opening it sends the requests.
        f.summary = HttpReply::json(summary);
        f.transactions = HttpReply::json({{"success", true}, {"transactions", QJsonArray()}});
        WalletPage *wallet = f.openWallet();
        QVERIFY(wallet);
        QCOMPARE(wallet->findChild<QLabel *>("walletBalance")->text(), QStringLiteral("USD 1250.50"));
        // Payment details and recent deposits lose their headings along with their content, but
        // Transactions keeps its heading and shows a text instead.
        QCOMPARE(headings(wallet), QStringList{"Transactions"});
        QCOMPARE(wallet->findChild<QLabel *>("walletNoTransactions")->text(), QStringLiteral("No transactions yet"));

        // Nor does the deposit page show accounts to pay to.
        WalletDepositPage *page = f.openDeposit(wallet);
        QVERIFY(page);
        // Waits until the deposit page's own summary has arrived. Before that, a missing card
        // would only mean that nothing had been loaded yet.
        QTRY_COMPARE(page->bloc().state().status, WalletDepositStatus::Success);
        QVERIFY(!page->findChild<QWidget *>("payToCard"));
    }

    void failedTransactionsShowTheirErrorBesideTheBalance()
    {
        WalletAppFixture f;
        // Only the transactions fail. openWallet still waits for the content status, so it also
        // shows that this failure doesn't take the whole page down.
        f.transactions = HttpReply::json({{"success", false}, {"message", "Ledger offline"}});
        WalletPage *wallet = f.openWallet();
        QVERIFY(wallet);
        QCOMPARE(wallet->findChild<QLabel *>("walletBalance")->text(), QStringLiteral("ETB 1250.50"));
        auto *error = wallet->findChild<ErrorView *>("walletTransactionsError");
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Ledger offline"));
        // A failed list must not look like an empty one.
        QVERIFY(!wallet->findChild<QLabel *>("walletNoTransactions"));
        auto *list = wallet->findChild<QScrollArea *>("walletList");
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        saveSnapshot(f.app.get(), "wallet_transactions_failed");

        // The good reply has to be in place before the click, since the retry asks at once. The
        // error view is looked up afresh afterwards because the retry takes it off the page.
        f.transactions = HttpReply::json(walletTransactionsJson());
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(wallet->transactionTiles().size(), 3);
        QVERIFY(!wallet->findChild<ErrorView *>("walletTransactionsError"));
    }

    void aFailedSummaryShowsTheErrorView_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("without a message") << QJsonObject{{"success", false}} << "Failed to load wallet";
        QTest::newRow("with a message") << QJsonObject{{"success", false}, {"message", "Wallet locked"}}
                                        << "Wallet locked";
    }
    void aFailedSummaryShowsTheErrorView()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        WalletAppFixture f;
        f.summary = HttpReply::json(reply);
        // Opened directly, since openWallet waits for content and would record a failure here.
        auto *wallet = f.open<WalletPage>("/wallet");
        QVERIFY(wallet);
        QTRY_COMPARE(wallet->status()->status(), BodyStatus::failure);
        // The cast gives null if the status area shows some other widget, so the check below also
        // tests which view is up.
        auto *error = qobject_cast<ErrorView *>(wallet->status()->view());
        QVERIFY(error);
        QCOMPARE(error->message(), message);

        f.summary = HttpReply::json(walletSummaryJson());
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(wallet->status()->status(), BodyStatus::content);
        QCOMPARE(wallet->findChild<QLabel *>("walletBalance")->text(), QStringLiteral("ETB 1250.50"));
    }

    // ---- the deposit page

    void anAcceptedDepositClosesThePageAndReloadsTheWallet()
    {
        WalletAppFixture f;
        WalletPage *wallet = f.openWallet();
        QVERIFY(wallet);
        WalletDepositPage *page = f.openDeposit(wallet);
        QVERIFY(page);
        PaymentProofForm *form = page->form();
        QCOMPARE(form->appBar()->title(), QStringLiteral("Deposit"));
        // The card appears once the payment info is there, so the page's own summary request is
        // already in the count taken further down.
        QTRY_VERIFY(form->findChild<QWidget *>("payToCard"));
        QCOMPARE(form->amountField()->text(), QString());
        saveSnapshot(f.app.get(), "wallet_deposit_page");
        f.fillDeposit(form, "500", "TXN-77");
        // Taken just before sending, so the one extra request seen later is the wallet's reload.
        const int before = f.summaryRequests();

        runTask(form->submit());
        // The same wallet object must come back, not a new one. The message is looked for on the
        // wallet because the deposit page has closed by then.
        QTRY_COMPARE(f.page<WalletPage>(), wallet);
        QTRY_COMPARE(currentSnackBarText(wallet), QStringLiteral("Payment submitted for review"));
        QTRY_COMPARE(f.summaryRequests(), before + 1);
        QTRY_COMPARE(wallet->status()->status(), BodyStatus::content);

        const QList<HttpRequest> posts = f.deposits();
        QCOMPARE(posts.size(), 1);
        // The typed "500" is turned into a number and sent as "500.0".
        QCOMPARE(posts[0].field("amount"), QStringLiteral("500.0"));
        QCOMPARE(posts[0].field("payment_reference"), QStringLiteral("TXN-77"));
    }

    void leavingByBackDoesNotReload()
    {
        WalletAppFixture f;
        WalletPage *wallet = f.openWallet();
        QVERIFY(wallet);
        WalletDepositPage *page = f.openDeposit(wallet);
        QVERIFY(page);
        // The page's own request must be finished before counting, or it could arrive later and
        // pass for a reload.
        QTRY_COMPARE(page->bloc().state().status, WalletDepositStatus::Success);
        const int before = f.summaryRequests();
        QTest::mouseClick(page->form()->appBar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(f.page<WalletPage>(), wallet);
        // Nothing to wait for: a reload would have asked by now.
        QTest::qWait(100);
        QCOMPARE(f.summaryRequests(), before);
        QCOMPARE(wallet->status()->status(), BodyStatus::content);
    }

    // Leaving while the deposit is still being sent: once it lands, the wallet
    // below reads it (the user saw no "Payment submitted" and would send it
    // again otherwise).
    void aDepositLeftWhileItIsSentShowsOnceItLands()
    {
        WalletAppFixture f;
        // Keeps the deposit unanswered for 1.5 seconds, which leaves time to go back while it is
        // being sent.
        f.deposit.delayMs = 1500;
        WalletPage *wallet = f.openWallet();
        QVERIFY(wallet);
        WalletDepositPage *page = f.openDeposit(wallet);
        QVERIFY(page);
        QTRY_COMPARE(page->bloc().state().status, WalletDepositStatus::Success);
        const int before = f.summaryRequests();
        PaymentProofForm *form = page->form();
        f.fillDeposit(form, "300", "TXN-88");

        // The task is held and not run to its end, because runTask would return only after the
        // deposit had landed.
        QCoro::Task<> sending = form->submit();
        // Back is pressed only once the request has gone out, otherwise the test would be leaving
        // a form that isn't sending yet.
        QTRY_COMPARE(f.deposits().size(), 1);
        // The answer is arranged before the click because the click is what brings the dialog up.
        answerDialogWhenShown("leavePageDialog", "confirmButton");
        QTest::mouseClick(form->appBar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(f.page<WalletPage>(), wallet);
        // The reload comes only after the delayed reply, so the wait gets ten seconds in place of
        // the usual five.
        QTRY_COMPARE_WITH_TIMEOUT(f.summaryRequests(), before + 1, 10000);
        QTRY_COMPARE(wallet->status()->status(), BodyStatus::content);
    }

    void aRefusedDepositKeepsEverything_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("with a message") << QJsonObject{{"success", false}, {"message", "Reference already used"}}
                                        << "Reference already used";
        QTest::newRow("without one") << QJsonObject{{"success", false}} << "Deposit failed";
    }
    void aRefusedDepositKeepsEverything()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        WalletAppFixture f;
        // The reply also carries an error status, and the text shown must still come from its
        // body, or be the fallback when the body has none.
        f.deposit = HttpReply::json(reply, 422);
        auto *page = f.open<WalletDepositPage>("/wallet/deposit");
        QVERIFY(page);
        PaymentProofForm *form = page->form();
        f.fillDeposit(form, "12.5", "TXN-1");
        runTask(form->submit());
        QCOMPARE(currentSnackBarText(form), message);
        // The page stays open with amount, reference and screenshot as they were and is no longer
        // submitting, so the user can correct one field and send again.
        QCOMPARE(f.page<WalletDepositPage>(), page);
        QCOMPARE(form->amountField()->text(), QStringLiteral("12.5"));
        QCOMPARE(form->referenceField()->text(), QStringLiteral("TXN-1"));
        QVERIFY(form->screenshotPath().has_value());
        QVERIFY(!form->isSubmitting());

        QCOMPARE(f.deposits().size(), 1);
        const HttpRequest sent = f.deposits().first();
        QCOMPARE(sent.field("amount"), QStringLiteral("12.5"));
        // The test never chose a method, so telebirr is what the form starts with. The empty notes
        // are sent too, not left out.
        QCOMPARE(sent.field("payment_method"), QStringLiteral("telebirr"));
        QCOMPARE(sent.field("payment_reference"), QStringLiteral("TXN-1"));
        QCOMPARE(sent.field("user_notes"), QString(""));
        QCOMPARE(sent.parts().last().name, QStringLiteral("screenshot"));
    }

    void paymentInfoArrivingLateKeepsWhatWasEntered()
    {
        WalletAppFixture f;
        WalletPage *wallet = f.openWallet();
        QVERIFY(wallet);
        // The deposit page's summary comes back well after the user started.
        f.summary.delayMs = 1500;
        WalletDepositPage *page = f.openDeposit(wallet);
        QVERIFY(page);
        PaymentProofForm *form = page->form();
        KiruTextField *reference = form->referenceField();
        f.fillDeposit(form, "300", "TXN-5");
        // Shows that the form was filled before the payment info came. Without this check a fast
        // reply would make the rest of the test prove nothing.
        QVERIFY(!form->findChild<QWidget *>("payToCard"));

        QTRY_VERIFY_WITH_TIMEOUT(form->findChild<QWidget *>("payToCard"), 10000);
        // The form and its field must be the same objects as before. Building the form anew when
        // the info arrives would lose the typed text, the focus and the chosen picture.
        QCOMPARE(page->form(), form);
        QCOMPARE(form->referenceField(), reference);
        QCOMPARE(reference->text(), QStringLiteral("TXN-5"));
        QCOMPARE(form->amountField()->text(), QStringLiteral("300"));
        QVERIFY(form->screenshotPath().has_value());
        QVERIFY(form->showsPreview());
    }
};

// The class is defined in a source file, so its moc file has to be included after it, or the
// program won't link.
KIRU_TEST_MAIN(TestWalletPages)
#include "tst_wallet_pages.moc"
