/*
 * Turns the wallet's JSON replies into plain value structs and formats amounts for display.
 * WalletSummary::fromJson reads a whole summary: it builds the deposits through
 * WalletDeposit::fromJson and the accounts through WalletPaymentInfo::fromJson, while transactions
 * are read one by one on their own. Small helpers look the fields up by key and keep plain text
 * apart from text that may be absent. WalletPaymentInfo::toMap writes the accounts back in a
 * nested shape that its fromJson can read again.
 */
#include "features/wallet/domain/entities/wallet_entities.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "core/utils/money.h"

namespace kiru {

namespace {

QString walletText(const QJsonObject &json, const char *key)
{
    return asText(json.value(QLatin1String(key)));
}

std::optional<QString> walletOptionalText(const QJsonObject &json, const char *key)
{
    return asTextOrNull(json.value(QLatin1String(key)));
}

// The first of the places that holds a value; "" when none does. A key
// present with null counts as absent.
QString firstWalletText(std::initializer_list<std::pair<const QJsonObject *, const char *>> places)
{
    for (const auto &[object, key] : places) {
        // A null object stands for a map the reply did not have, so callers can list its keys
        // without checking first.
        if (!object)
            continue;
        if (std::optional<QString> text = walletOptionalText(*object, key))
            return *text;
    }
    return {};
}

} // namespace

WalletDeposit WalletDeposit::fromJson(const QJsonObject &json)
{
    WalletDeposit deposit;
    deposit.amount = asDoubleOr(json.value(QLatin1String("amount")));
    deposit.status = walletText(json, "status");
    deposit.paymentMethod = walletText(json, "payment_method");
    deposit.createdAt = walletOptionalText(json, "created_at");
    return deposit;
}

WalletTransaction WalletTransaction::fromJson(const QJsonObject &json)
{
    WalletTransaction transaction;
    transaction.type = walletText(json, "type");
    transaction.amount = asDoubleOr(json.value(QLatin1String("amount")));
    transaction.description = walletOptionalText(json, "description");
    transaction.createdAt = walletOptionalText(json, "created_at");
    return transaction;
}

WalletPaymentInfo WalletPaymentInfo::fromJson(const QJsonObject &json)
{
    const QJsonValue mobileValue = json.value(QLatin1String("mobile_money"));
    // Must stay a named local: the pointer below refers to it and is used by the lookups further
    // down.
    const QJsonObject mobileObject = mobileValue.toObject();
    const QJsonObject *mobile = mobileValue.isObject() ? &mobileObject : nullptr;

    WalletPaymentInfo info;
    info.bankName = firstWalletText({{&json, "bank_name"}});
    info.accountName = firstWalletText({{&json, "account_name"}});
    info.accountNumber = firstWalletText({{&json, "account_number"}});
    info.telebirr = firstWalletText({{mobile, "telebirr"}, {&json, "telebirr"}});
    // The places are tried in order: with no `m_pesa` in either map, a top-level `mpesa` of "0700"
    // is the one taken.
    info.mPesa = firstWalletText({{mobile, "m_pesa"}, {&json, "m_pesa"}, {&json, "mpesa"}});
    return info;
}

QJsonObject WalletPaymentInfo::toMap() const
{
    return {{QStringLiteral("bank_name"), bankName},
            {QStringLiteral("account_name"), accountName},
            {QStringLiteral("account_number"), accountNumber},
            {QStringLiteral("mobile_money"),
             QJsonObject{{QStringLiteral("telebirr"), telebirr}, {QStringLiteral("m_pesa"), mPesa}}}};
}

WalletSummary WalletSummary::fromJson(const QJsonObject &json)
{
    WalletSummary summary;
    summary.balance = asDoubleOr(json.value(QLatin1String("balance")));
    summary.currency = walletOptionalText(json, "currency").value_or(QStringLiteral("ETB"));
    const QJsonArray deposits = objectList(json, QLatin1String("recent_deposits"));
    summary.recentDeposits.reserve(deposits.size());
    for (const auto &deposit : deposits)
        summary.recentDeposits.append(WalletDeposit::fromJson(deposit.toObject()));
    // Unlike a malformed deposit list, which throws, a `payment_info` that is missing or not an
    // object just leaves the accounts unset.
    const QJsonValue paymentInfo = json.value(QLatin1String("payment_info"));
    if (paymentInfo.isObject())
        summary.paymentInfo = WalletPaymentInfo::fromJson(paymentInfo.toObject());
    return summary;
}

// WalletPage tells debits from credits by the leading minus of this text, so the sign must stay in
// front of the digits.
QString walletMoneyText(double amount)
{
    // Rounded as the money checks round, so a shown maximum is one they accept.
    const QString text = QString::number(roundedToCents(amount), 'f', 2);
    // -0.001 and -0 would read "-0.00".
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

} // namespace kiru
