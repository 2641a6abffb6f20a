/*
 * Talks to the wallet's web endpoint. Each request is awaited, its reply passed through
 * successfulMap with a fallback message, and the resulting map turned into entities where a value
 * is returned.
 */
#include "features/wallet/data/datasources/wallet_remote_data_source.h"

#include <QJsonArray>

#include "core/network/api_client.h"
#include "core/network/reply_envelope.h"
#include "core/utils/money.h"

namespace kiru {

namespace {

const QString kWalletPath = QStringLiteral("/api/wallet-api.php");
constexpr int kWalletTransactionLimit = 50;

} // namespace

WalletRemoteDataSource::WalletRemoteDataSource(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<WalletSummary> WalletRemoteDataSource::getSummary()
{
    const ApiResponse response = co_await m_client->get(kWalletPath);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load wallet"));
    co_return WalletSummary::fromJson(map);
}

// Fetches the whole summary and keeps one part, so asking for both costs two requests.
QCoro::Task<std::optional<WalletPaymentInfo>> WalletRemoteDataSource::getPaymentInfo()
{
    const WalletSummary summary = co_await getSummary();
    co_return summary.paymentInfo;
}

QCoro::Task<QList<WalletTransaction>> WalletRemoteDataSource::getTransactions()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("transactions")},
                          {QStringLiteral("limit"), kWalletTransactionLimit}};
    const ApiResponse response = co_await m_client->get(kWalletPath, query);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load transactions"));
    const QJsonArray rows = objectList(map, QLatin1String("transactions"));
    QList<WalletTransaction> transactions;
    transactions.reserve(rows.size());
    // Rows are appended as they come; nothing is sorted here.
    for (const auto &row : rows)
        transactions.append(WalletTransaction::fromJson(row.toObject()));
    co_return transactions;
}

// Builds the fields without sending them. Null notes become an empty but non-null string, a
// difference Qt keeps.
KeyValues WalletRemoteDataSource::depositFields(const WalletDepositParams &params)
{
    // Plain decimal text with a fraction ("500.0"), never an exponent form.
    return {{QStringLiteral("amount"), moneyDecimalText(params.amount)},
            {QStringLiteral("payment_method"), params.method},
            {QStringLiteral("payment_reference"), params.reference},
            {QStringLiteral("user_notes"), params.notes.isNull() ? QString(QLatin1String("")) : params.notes}};
}

// The parameters are taken by value because the coroutine can outlast the caller's statement; a
// reference could dangle after the first wait.
QCoro::Task<> WalletRemoteDataSource::submitDeposit(WalletDepositParams params)
{
    MultipartFiles files;
    files.fileField = QStringLiteral("screenshot");
    files.filePath = params.screenshotPath;
    const KeyValues fields = depositFields(params);
    const ApiResponse response = co_await m_client->postMultipart(kWalletPath, fields, files);
    // The returned map is not needed; the call stays because it throws when the reply reports
    // failure.
    successfulMap(response, QStringLiteral("Deposit failed"));
}

} // namespace kiru
