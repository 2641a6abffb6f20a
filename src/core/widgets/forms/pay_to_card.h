#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class QWidget;

namespace kiru {

// One account a payment may go to, as the "Pay to" card lists it.
struct PayToAccount {
    QString title;
    QString value;
    QString holder; // the bank account's holder; empty for mobile money
    bool isPhone = false;
};

// The accounts of a payment-info map, in the card's order: the bank (when it
// has a name or a number), Telebirr, M-Pesa. Mobile-money numbers come from
// the nested "mobile_money" map when there is one, else from the top level.
QList<PayToAccount> payToAccounts(const QJsonObject &payTo);

// The "Pay to" section card with one row per account; a tap on a row with a
// value copies it and says so. Nothing when the map names no account.
QWidget *payToCard(const QJsonObject &payTo, QWidget *parent = nullptr);

} // namespace kiru
