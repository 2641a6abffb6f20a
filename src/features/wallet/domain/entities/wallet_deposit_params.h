#pragma once

#include <QString>

namespace kiru {

// One deposit to submit with its payment proof.
struct WalletDepositParams {
    double amount = 0;      // in birr
    QString method;         // "telebirr", "bank" or "m_pesa"
    QString reference;      // the transaction reference of the receipt
    QString notes;          // for the reviewer; may be empty
    QString screenshotPath; // local path of the receipt picture

    bool operator==(const WalletDepositParams &) const = default;
};

} // namespace kiru
