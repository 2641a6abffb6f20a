#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "loopback_http_server.h"

namespace kiru::sample {

// The little state the sample web service keeps while it runs: accounts and
// the tokens handed out to them. Every feature's routes share it.
class SampleStore {
public:
    SampleStore();

    // The account the README names; signs in with kSampleEmail/kSamplePassword.
    static constexpr const char *kSampleEmail = "reader@kirubooks.test";
    static constexpr const char *kSamplePassword = "kiru-reader-2026";
    // The account that browser sign-in with Telegram signs in: no phone, and
    // the placeholder address the web service gives such accounts, so it must
    // complete its profile first. It has no password of its own.
    static constexpr const char *kTelegramEmail = "tg-5550001@telegram.kirubooks.invalid";

    struct Account {
        int id = 0;
        QString password;
        QJsonObject user; // the user object as /api/me.php returns it
    };

    Account *accountByEmail(const QString &email);
    Account *accountById(int id);
    Account &addAccount(QJsonObject user, QString password);
    // Forgets the account and every token handed out to it.
    void removeAccount(int id);

    QString issueToken(int accountId);
    void revokeToken(const QString &token);
    // The account whose bearer token the request carries, if any.
    Account *signedIn(const httpkit::HttpRequest &request);

    // Records a reader's interest in a listing; false when it was recorded before.
    bool addInterest(int accountId, int bookId);
    // The listings a reader is interested in, lowest id first.
    QList<int> interestsOf(int accountId) const;
    // Forgets a reader's interest; false when there was none.
    bool removeInterest(int accountId, int bookId);

    // An account's wallet: the balance in birr and its deposits and
    // movements as the wallet endpoint sends them, newest first.
    struct Wallet {
        double balance = 0;
        QList<QJsonObject> deposits;
        QList<QJsonObject> transactions;
    };
    // The account's wallet, seeded on first use with two approved deposits
    // and one purchase (a balance of 1250.50).
    Wallet &walletOf(int accountId);

private:
    QHash<int, Account> m_accounts;
    QHash<QString, int> m_tokens;
    QSet<QPair<int, int>> m_interests;
    QHash<int, Wallet> m_wallets;
    int m_nextId = 1;
};

// A text field of the request's JSON body ("" when absent).
QString field(const httpkit::HttpRequest &request, const char *name);

// The text fields of a request sent as JSON or as multipart form data.
QJsonObject requestFields(const httpkit::HttpRequest &request);

// Replies in the web service's envelope.
httpkit::HttpReply ok(QJsonObject body = {});
httpkit::HttpReply fail(const QString &message, int status = 400);

} // namespace kiru::sample
