/*
 * Serves the sample wallet from a single address. The route finds the account by its bearer token,
 * takes that account's wallet from the store and picks a handler by request method, then by the
 * action in the query. A deposit changes the stored wallet in place, so the next read shows it.
 * Both lists are kept newest first, which lets the read handlers simply cut them from the front.
 */
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

constexpr int kWalletRecentDeposits = 5;
constexpr int kWalletMaxTransactions = 100;

// Copies at most count rows from the front, which are the newest. A count above the list's size
// gives the whole list, and an empty list gives an empty array.
QJsonArray firstOf(const QList<QJsonObject> &rows, int count)
{
    QJsonArray out;
    for (qsizetype i = 0; i < rows.size() && i < count; ++i)
        out.append(rows[i]);
    return out;
}

QJsonObject walletPaymentInfo()
{
    return {{QStringLiteral("bank_name"), QStringLiteral("Commercial Bank of Ethiopia")},
            {QStringLiteral("account_name"), QStringLiteral("Kiru Books PLC")},
            {QStringLiteral("account_number"), QStringLiteral("1000123456789")},
            {QStringLiteral("mobile_money"), QJsonObject{{QStringLiteral("telebirr"), QStringLiteral("0911223344")},
                                                         {QStringLiteral("m_pesa"), QStringLiteral("0700123456")}}}};
}

// Any other method, an empty one included, is named Telebirr. Only the movement's description uses
// this name; the deposit row keeps the method as it was sent.
QString walletMethodName(const QString &method)
{
    if (method == QLatin1String("bank"))
        return QStringLiteral("bank transfer");
    if (method == QLatin1String("m_pesa"))
        return QStringLiteral("M-Pesa");
    return QStringLiteral("Telebirr");
}

httpkit::HttpReply walletSummary(const SampleStore::Wallet &wallet)
{
    return ok({{QStringLiteral("balance"), wallet.balance},
               {QStringLiteral("currency"), QStringLiteral("ETB")},
               {QStringLiteral("recent_deposits"), firstOf(wallet.deposits, kWalletRecentDeposits)},
               {QStringLiteral("payment_info"), walletPaymentInfo()}});
}

httpkit::HttpReply walletTransactions(const SampleStore::Wallet &wallet, const httpkit::HttpRequest &request)
{
    bool limitOk = false;
    // A limit that is no number or is below 1 becomes 20, so "abc", "0" and "-3" all give 20 rows
    // at most. A limit of 500 is cut to 100 below.
    int limit = request.queryValue(QStringLiteral("limit")).toInt(&limitOk);
    if (!limitOk || limit < 1)
        limit = 20;
    return ok(
        {{QStringLiteral("transactions"), firstOf(wallet.transactions, std::min(limit, kWalletMaxTransactions))}});
}

// A multipart deposit: kept for review, or approved and credited at once
// with --credit-deposits.
httpkit::HttpReply walletDeposit(SampleStore::Wallet &wallet, const httpkit::HttpRequest &request, bool credit)
{
    // All checks come before the first change to the wallet, so a refused deposit leaves it as it
    // was.
    bool amountOk = false;
    const double amount = request.field(QStringLiteral("amount")).trimmed().toDouble(&amountOk);
    if (!amountOk || !std::isfinite(amount) || amount <= 0)
        return fail(QStringLiteral("Enter a valid amount"));
    const QString reference = request.field(QStringLiteral("payment_reference")).trimmed();
    if (reference.isEmpty())
        return fail(QStringLiteral("Payment reference is required"));
    bool hasScreenshot = false;
    // One non-empty part named screenshot is enough; an empty file counts as missing.
    for (const httpkit::MultipartPart &part : request.parts())
        hasScreenshot = hasScreenshot || (part.name == QLatin1String("screenshot") && !part.content.isEmpty());
    if (!hasScreenshot)
        return fail(QStringLiteral("Payment screenshot is required"));

    const QString method = request.field(QStringLiteral("payment_method")).trimmed();
    // Taken once, so that a credited deposit and its movement carry the same time. It is UTC,
    // though the text has no zone mark.
    const QString now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    wallet.deposits.prepend(
        {{QStringLiteral("amount"), amount},
         {QStringLiteral("status"), credit ? QStringLiteral("approved") : QStringLiteral("pending")},
         {QStringLiteral("payment_method"), method},
         {QStringLiteral("created_at"), now}});
    // A pending deposit adds only its own row: the balance and the movements stay unchanged.
    if (!credit)
        return ok({{QStringLiteral("message"), QStringLiteral("Deposit submitted for review")}});
    // The balance and its movement change together: a deposit of 100 on 1250.50 gives 1350.50 and
    // one new row at the front.
    wallet.balance += amount;
    wallet.transactions.prepend(
        {{QStringLiteral("type"), QStringLiteral("deposit")},
         {QStringLiteral("amount"), amount},
         {QStringLiteral("description"), QStringLiteral("Deposit via ") + walletMethodName(method)},
         {QStringLiteral("created_at"), now}});
    return ok({{QStringLiteral("message"), QStringLiteral("Deposit approved")}});
}

} // namespace

// The handler keeps a reference to the store, which must outlive the last request served, but a
// copy of the credit switch, so changing the options after registration has no effect.
void registerWalletRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    const bool credit = context.options.creditDeposits;
    context.server.on(QStringLiteral("/api/wallet-api.php"), [&store, credit](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in to see your wallet."), 401);
        // Looked up only after the sign-in check, because the first lookup seeds a wallet for the
        // id. It is held by reference so that a deposit reaches the stored wallet, not a copy.
        SampleStore::Wallet &wallet = store.walletOf(account->id);
        // The method is tested before the action, so a POST is a deposit whatever its query says.
        // Other methods only read, and an absent or unknown action gives the summary.
        if (request.method == "POST")
            return walletDeposit(wallet, request, credit);
        if (request.queryValue(QStringLiteral("action")) == QLatin1String("transactions"))
            return walletTransactions(wallet, request);
        return walletSummary(wallet);
    });
}

} // namespace kiru::sample
