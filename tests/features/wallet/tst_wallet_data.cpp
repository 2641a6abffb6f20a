/*
 * Checks how wallet replies become values or failure texts, and how wallet requests are built,
 * without showing a window. Most tests put a canned reply on the backend's service, run one
 * repository task to its end with runTask, then look at the result and at the request the service
 * recorded. The reply has to be in place before the task runs. The parsing of a full summary and
 * the money format are checked by calling their functions directly. Tests fed by rows build a new
 * backend for each row, so no reply or request carries over.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "core/widgets/forms/pay_to_card.h"
#include "support/fake_pickers.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "wallet_backend.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// JSON written with single quotes, so it reads in the source.
QByteArray J(const char *text)
{
    // Every single quote is replaced, so a value with an apostrophe can't be written through J: it
    // would end its JSON string early.
    return QByteArray(text).replace('\'', '"');
}

// Text that isn't a JSON object gives an empty object and no error, so a slip in a test's JSON
// shows up later as missing fields.
QJsonObject parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once for each
// row added there.
class TestWalletData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the summary

    void summaryReadsLeniently_data()
    {
        // Cells are streamed in column order and must have the column's exact type, which is why a
        // zero balance is written 0.0: a plain 0 would be an int.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("hasPaymentInfo");
        QTest::addColumn<QString>("telebirr");
        QTest::addColumn<QString>("mPesa");
        QTest::newRow("balance as text") << J("{'success':true,'balance':'1250.50','currency':'USD'}") << 1250.5
                                         << "USD" << false << ""
                                         << "";
        // The defaults: balance 0, currency ETB and no payment info. The next row shows that an
        // unreadable balance and a null currency end up the same way.
        QTest::newRow("nothing but success") << J("{'success':true}") << 0.0 << "ETB" << false << ""
                                             << "";
        QTest::newRow("balance not a number")
            << J("{'success':true,'balance':'soon','currency':null}") << 0.0 << "ETB" << false << ""
            << "";
        // A payment_info of the wrong type counts as absent and doesn't fail the summary, unlike a
        // wrongly shaped recent_deposits further down.
        QTest::newRow("payment info a text")
            << J("{'success':true,'payment_info':'ask us'}") << 0.0 << "ETB" << false << ""
            << "";
        // Both places hold a telebirr number and the one inside mobile_money is taken: 0911, not
        // 0922.
        QTest::newRow("nested number wins")
            << J("{'success':true,'payment_info':{'mobile_money':{'telebirr':'0911'},'telebirr':'0922'}}") << 0.0
            << "ETB" << true << "0911"
            << "";
        // A null inside mobile_money doesn't hide the outer key, so 0922 and 0733 are still found.
        QTest::newRow("null nested falls back") << J("{'success':true,'payment_info':{'mobile_money':{'telebirr':null,'"
                                                     "m_pesa':null},'telebirr':'0922','m_pesa':'0733'}}")
                                                << 0.0 << "ETB" << true << "0922"
                                                << "0733";
        // A mobile_money that is no object is passed over while the outer keys still count. The
        // number 700 is read as the text "700", and telebirr, found nowhere, is empty.
        QTest::newRow("mobile money a text")
            << J("{'success':true,'payment_info':{'mobile_money':'x','m_pesa':700}}") << 0.0 << "ETB" << true << ""
            << "700";
        QTest::newRow("only the last m-pesa key")
            << J("{'success':true,'payment_info':{'mpesa':'0744'}}") << 0.0 << "ETB" << true << ""
            << "0744";
    }
    void summaryReadsLeniently()
    {
        QFETCH(QByteArray, reply);
        QFETCH(double, balance);
        QFETCH(QString, currency);
        QFETCH(bool, hasPaymentInfo);
        QFETCH(QString, telebirr);
        QFETCH(QString, mPesa);
        WalletBackend backend;
        // The handler keeps its own copy of the reply, and the bytes go out unchanged under a JSON
        // content type.
        backend.service.on(kWalletApi,
                           [reply](const HttpRequest &) { return HttpReply::text(reply, 200, "application/json"); });

        const std::optional<WalletSummary> summary = valueOf(runTask(backend.repository->getSummary()));
        QVERIFY(summary);
        QCOMPARE(summary->balance, balance);
        QCOMPARE(summary->currency, currency);
        // The presence check comes first because the numbers can be read only when there is
        // payment info; rows without it stop here.
        QCOMPARE(summary->paymentInfo.has_value(), hasPaymentInfo);
        if (hasPaymentInfo) {
            QCOMPARE(summary->paymentInfo->telebirr, telebirr);
            QCOMPARE(summary->paymentInfo->mPesa, mPesa);
        }
        // The summary is a plain GET without a query.
        QVERIFY(backend.service.last(kWalletApi).query.isEmpty());
        QCOMPARE(backend.service.last(kWalletApi).method, QByteArray("GET"));
    }

    void summaryReadsDepositsAndThePayToMapMatchesTheForm()
    {
        // There is no success key here and fromJson reads the object all the same. The rows on
        // refused replies go through getSummary instead, where success counts.
        const WalletSummary summary = WalletSummary::fromJson(
            parsed(J("{ 'recent_deposits': [{'amount': '500', 'status': 'pending', 'payment_method': '', 'created_at': "
                     "'2026-12-01'}, {'amount': 20.5}], 'payment_info': {'bank_name': 'CBE', 'account_name': 'Kiru', "
                     "'account_number': 1000123, 'mobile_money': {'telebirr': '0911', 'm_pesa': '0722'}}}")));
        QCOMPARE(summary.recentDeposits.size(), 2);
        QCOMPARE(summary.recentDeposits[0].amount, 500.0);
        QCOMPARE(summary.recentDeposits[0].status, QStringLiteral("pending"));
        QCOMPARE(summary.recentDeposits[0].createdAt, std::optional<QString>(QStringLiteral("2026-12-01")));
        // A missing status becomes an empty text, but a missing created_at becomes no value at
        // all, so the two have to be tested differently.
        QCOMPARE(summary.recentDeposits[1].status, QString());
        QVERIFY(!summary.recentDeposits[1].createdAt);
        // The account number arrives as a JSON number and must keep all its digits. Default
        // formatting of a double would give 1.00012e+06.
        QCOMPARE(summary.paymentInfo->accountNumber, QStringLiteral("1000123"));

        // Ties the keys written by toMap to those payToAccounts looks up. A key renamed on one
        // side would still compile but lose its row here.
        QStringList rows;
        for (const PayToAccount &account : payToAccounts(summary.paymentInfo->toMap()))
            rows.append(account.title + QLatin1Char('=') + account.value);
        QCOMPARE(rows, (QStringList{"CBE=1000123", "Telebirr=0911", "M-Pesa=0722"}));
    }

    void moneyShowsTwoDecimalsWithoutTheLocale()
    {
        // The default locale belongs to the whole process, so it is put back at the end. German
        // would write 1250,50 with a comma.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(walletMoneyText(1250.5), QStringLiteral("1250.50"));
        QCOMPARE(walletMoneyText(-150), QStringLiteral("-150.00"));
        // Both values round to zero at two decimals, where plain formatting would give -0.00. The
        // minus is dropped for them, while -150 keeps it.
        QCOMPARE(walletMoneyText(-0.0), QStringLiteral("0.00"));
        QCOMPARE(walletMoneyText(-0.001), QStringLiteral("0.00"));
        QLocale::setDefault(before);
    }

    // ---- replies that are not a success, and wrong shapes

    void refusedRepliesGiveTheirText_data()
    {
        QTest::addColumn<QString>("operation"); // summary, transactions, deposit
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("summary: no success, a message")
            << "summary" << QByteArray(J("{'message':'Wallet locked'}")) << "Wallet locked";
        QTest::newRow("summary: false") << "summary" << QByteArray(J("{'success':false}")) << "Failed to load wallet";
        // The text 'true' isn't accepted as success, although numbers sent as text are accepted
        // elsewhere in the same reply.
        QTest::newRow("summary: the text true")
            << "summary" << QByteArray(J("{'success':'true','balance':5}")) << "Failed to load wallet";
        // The reply claims success, but a recent_deposits that isn't a list, or a list entry that
        // isn't an object, fails the whole summary.
        QTest::newRow("summary: deposits an object")
            << "summary" << QByteArray(J("{'success':true,'recent_deposits':{'amount':5}}"))
            << "Unexpected response from server";
        QTest::newRow("summary: a deposit a number")
            << "summary" << QByteArray(J("{'success':true,'recent_deposits':[5]}"))
            << "Unexpected response from server";
        // The content type still says JSON, so it is the body that gives this reply away, and the
        // failure quotes it.
        QTest::newRow("summary: not JSON")
            << "summary" << QByteArray("<html>oops</html>") << "Non-JSON response: <html>oops</html>";
        QTest::newRow("transactions: false")
            << "transactions" << QByteArray(J("{'success':false}")) << "Failed to load transactions";
        QTest::newRow("transactions: the text true, a message")
            << "transactions" << QByteArray(J("{'success':'true','message':'Try later'}")) << "Try later";
        QTest::newRow("transactions: an object")
            << "transactions" << QByteArray(J("{'success':true,'transactions':{'a':1}}"))
            << "Unexpected response from server";
        QTest::newRow("deposit: false") << "deposit" << QByteArray(J("{'success':false}")) << "Deposit failed";
        QTest::newRow("deposit: a message")
            << "deposit" << QByteArray(J("{'success':false,'message':'Reference already used'}"))
            << "Reference already used";
        QTest::newRow("deposit: no success") << "deposit" << QByteArray("{}") << "Deposit failed";
    }
    void refusedRepliesGiveTheirText()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        WalletBackend backend;
        backend.service.on(kWalletApi,
                           [reply](const HttpRequest &) { return HttpReply::text(reply, 200, "application/json"); });
        Fixtures fixtures;
        QString failure;
        // Names other than the first two fall through to the deposit, so a misspelt operation in a
        // row would silently test submitDeposit.
        if (operation == QLatin1String("summary"))
            failure = failureOf(runTask(backend.repository->getSummary()));
        else if (operation == QLatin1String("transactions"))
            failure = failureOf(runTask(backend.repository->getTransactions()));
        else
            failure = failureOf(runTask(backend.repository->submitDeposit(
                {100, "telebirr", "TXN-1", "", fixtures.image("receipt.png", 20, 20)})));
        QCOMPARE(failure, message);
    }

    void transactionsAskForFiftyAndKeepTheirOrder()
    {
        WalletBackend backend;
        backend.service.reply(kWalletApi, parsed(J("{'success':true,'transactions':[ "
                                                   "{'type':'deposit','amount':'500','description':'Top-up','created_"
                                                   "at':'2026-12-02'}, {'type':'purchase','amount':-150}]}")));
        const std::optional<QList<WalletTransaction>> rows = valueOf(runTask(backend.repository->getTransactions()));
        QVERIFY(rows);
        QCOMPARE(rows->size(), 2);
        QCOMPARE((*rows)[0].description, std::optional<QString>(QStringLiteral("Top-up")));
        // An amount sent as text is read as a number here too, and a purchase keeps its minus
        // sign.
        QCOMPARE((*rows)[0].amount, 500.0);
        QCOMPARE((*rows)[1].type, QStringLiteral("purchase"));
        QCOMPARE((*rows)[1].amount, -150.0);
        QVERIFY(!(*rows)[1].description && !(*rows)[1].createdAt);
        const HttpRequest request = backend.service.last(kWalletApi);
        // The query is compared as a list of pairs, so the order of action and limit counts as
        // well.
        QCOMPARE(request.query, (QList<QPair<QString, QString>>{{"action", "transactions"}, {"limit", "50"}}));

        // This replaces the earlier reply. Success without a transactions key is an empty list,
        // not a failure.
        backend.service.reply(kWalletApi, {{"success", true}});
        const std::optional<QList<WalletTransaction>> none = valueOf(runTask(backend.repository->getTransactions()));
        QVERIFY(none && none->isEmpty());
    }

    // ---- the deposit

    void depositSendsItsFieldsInOrder_data()
    {
        // A whole amount is sent with one decimal, 500 as "500.0", and 12.5 stays "12.5". This
        // differs from walletMoneyText, which pads to two decimals for display.
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("notes");
        QTest::newRow("whole amount, no notes") << 500.0 << "500.0"
                                                << "";
        QTest::newRow("fraction, notes") << 12.5 << "12.5"
                                         << "Paid from my sister's account";
    }
    void depositSendsItsFieldsInOrder()
    {
        QFETCH(double, amount);
        QFETCH(QString, amountText);
        QFETCH(QString, notes);
        WalletBackend backend;
        backend.service.reply(kWalletApi, {{"success", true}});
        Fixtures fixtures;
        const QString screenshot = fixtures.image("receipt.png", 40, 60);
        const Outcome<Result<Unit>> outcome =
            runTask(backend.repository->submitDeposit({amount, "bank", "TXN-42", notes, screenshot}));
        // The checks run left to right, so value is read only once the task has finished without
        // failing.
        QVERIFY(outcome.finished && !outcome.failed() && outcome.value->isRight());

        const HttpRequest request = backend.service.last(kWalletApi);
        QCOMPARE(request.method, QByteArray("POST"));
        QVERIFY(request.query.isEmpty());
        // Comparing the whole list of names catches an added, missing or moved part. It also shows
        // that user_notes is sent when the notes are empty, and that the screenshot is last, which
        // the lookup by last() needs.
        QStringList names;
        for (const MultipartPart &part : request.parts())
            names.append(part.name);
        QCOMPARE(names, (QStringList{"amount", "payment_method", "payment_reference", "user_notes", "screenshot"}));
        QCOMPARE(request.field("amount"), amountText);
        QCOMPARE(request.field("payment_method"), QStringLiteral("bank"));
        QCOMPARE(request.field("payment_reference"), QStringLiteral("TXN-42"));
        QCOMPARE(request.field("user_notes"), notes);
        const MultipartPart file = request.parts().last();
        QCOMPARE(file.filename, QStringLiteral("receipt.png"));
        QVERIFY(!file.content.isEmpty());
    }

    void paymentInfoAsksAFreshSummaryEachTime()
    {
        WalletBackend backend;
        // The handler puts its call count into the number, so the first answer is 091 and the
        // second 092. A remembered answer would give 091 twice.
        int served = 0;
        backend.service.on(kWalletApi, [&served](const HttpRequest &) {
            ++served;
            return HttpReply::json(
                {{"success", true}, {"payment_info", QJsonObject{{"telebirr", QStringLiteral("09%1").arg(served)}}}});
        });
        const auto first = valueOf(runTask(backend.repository->getPaymentInfo()));
        const auto second = valueOf(runTask(backend.repository->getPaymentInfo()));
        // Two levels of optional: the outer one tells whether the call succeeded, the inner one
        // whether there is payment info. Both must hold before the number is read.
        QVERIFY(first && second && *first && *second);
        QCOMPARE((*first)->telebirr, QStringLiteral("091"));
        QCOMPARE((*second)->telebirr, QStringLiteral("092"));
        QCOMPARE(backend.service.requestCount(kWalletApi), 2);

        backend.service.reply(kWalletApi, {{"success", true}});
        const auto none = valueOf(runTask(backend.repository->getPaymentInfo()));
        // A summary without payment_info is a success holding nothing, so callers can tell it from
        // a failed request.
        QVERIFY(none && !none->has_value());
    }
};

KIRU_TEST_GUILESS_MAIN(TestWalletData)
#include "tst_wallet_data.moc"
