#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One recent deposit as the wallet summary lists it.
struct WalletDeposit {
    double amount = 0;
    QString status;
    QString paymentMethod;
    std::optional<QString> createdAt; // as sent, not parsed

    static WalletDeposit fromJson(const QJsonObject &json);
    bool operator==(const WalletDeposit &) const = default;
};

// One movement of the balance: credits are positive, debits negative.
struct WalletTransaction {
    QString type;
    double amount = 0;
    std::optional<QString> description;
    std::optional<QString> createdAt; // as sent, not parsed

    static WalletTransaction fromJson(const QJsonObject &json);
    bool operator==(const WalletTransaction &) const = default;
};

// The accounts deposits are paid to; every value is "" when the reply names
// none.
struct WalletPaymentInfo {
    QString bankName;
    QString accountName;
    QString accountNumber;
    QString telebirr;
    QString mPesa;

    // Mobile-money numbers under `mobile_money` win over the top-level keys.
    static WalletPaymentInfo fromJson(const QJsonObject &json);
    // The map the payment-proof form reads: the bank's three keys and a
    // `mobile_money` map of `telebirr` and `m_pesa`.
    QJsonObject toMap() const;
    bool operator==(const WalletPaymentInfo &) const = default;
};

// The wallet as its summary reply gives it; the balance is in birr.
struct WalletSummary {
    double balance = 0;
    QString currency = QStringLiteral("ETB");
    QList<WalletDeposit> recentDeposits;
    std::optional<WalletPaymentInfo> paymentInfo;

    // Throws FormatError when `recent_deposits` is not a list of objects.
    static WalletSummary fromJson(const QJsonObject &json);
    bool operator==(const WalletSummary &) const = default;
};

// An amount with exactly two decimals, whatever the system's locale
// ("1250.50", "-150.00"); a negative zero shows as "0.00".
QString walletMoneyText(double amount);

} // namespace kiru
