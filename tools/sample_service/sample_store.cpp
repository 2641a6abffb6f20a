/*
 * Keeps the service's accounts, sign-in tokens, wallets and interests in memory, tied together by
 * the integer account id. A request leads from its bearer token to an id and from there to the
 * account, while wallets are made when first asked for. The free functions at the end read request
 * fields and build JSON replies that carry a `success` flag.
 */
#include "sample_store.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <algorithm>

namespace kiru::sample {

SampleStore::SampleStore()
{
    addAccount(
        QJsonObject{
            {QStringLiteral("full_name"), QStringLiteral("Selam Tesfaye")},
            {QStringLiteral("email"), QString::fromLatin1(kSampleEmail)},
            {QStringLiteral("phone"), QStringLiteral("0911234567")},
            {QStringLiteral("location_city"), QStringLiteral("Addis Ababa")},
            {QStringLiteral("location_area"), QStringLiteral("Bole")},
            {QStringLiteral("is_email_verified"), true},
            {QStringLiteral("is_phone_verified"), true},
            {QStringLiteral("is_admin"), false},
            {QStringLiteral("is_author"), true},
            {QStringLiteral("can_list_rental_books"), true},
            {QStringLiteral("needs_profile"), false},
        },
        QString::fromLatin1(kSamplePassword));
    addAccount(
        QJsonObject{
            {QStringLiteral("full_name"), QStringLiteral("Dawit Alemu")},
            {QStringLiteral("email"), QString::fromLatin1(kTelegramEmail)},
            {QStringLiteral("location_city"), QStringLiteral("Addis Ababa")},
            {QStringLiteral("is_email_verified"), false},
            {QStringLiteral("is_phone_verified"), false},
            {QStringLiteral("is_admin"), false},
            {QStringLiteral("is_author"), false},
            {QStringLiteral("can_list_rental_books"), false},
            {QStringLiteral("needs_profile"), true},
        },
        QString());
}

// Compares without regard to case and trims only the address passed in, not the stored one. The
// pointer leads into `m_accounts`, so it must not be used once that account is removed.
SampleStore::Account *SampleStore::accountByEmail(const QString &email)
{
    for (Account &account : m_accounts) {
        if (account.user.value(QLatin1String("email")).toString().compare(email.trimmed(), Qt::CaseInsensitive) == 0)
            return &account;
    }
    return nullptr;
}

SampleStore::Account *SampleStore::accountById(int id)
{
    auto it = m_accounts.find(id);
    return it == m_accounts.end() ? nullptr : &it.value();
}

// Overwrites any `user_id` in `user` with the next id, so the JSON and the map key agree. The
// counter only goes up: after id 5 comes 6, even if 5 has been removed.
SampleStore::Account &SampleStore::addAccount(QJsonObject user, QString password)
{
    const int id = m_nextId++;
    user.insert(QStringLiteral("user_id"), id);
    Account account{id, std::move(password), std::move(user)};
    return m_accounts.insert(id, std::move(account)).value();
}

void SampleStore::removeAccount(int id)
{
    m_accounts.remove(id);
    m_wallets.remove(id);
    // Tokens are the keys and one account may hold several, so the whole map is walked. `erase`
    // already returns the next entry, hence the step forward only in the other branch.
    for (auto it = m_tokens.begin(); it != m_tokens.end();) {
        if (it.value() == id)
            it = m_tokens.erase(it);
        else
            ++it;
    }
}

// Joins four random 64-bit numbers in hex. They are not padded (255 adds just "ff"), so the length
// varies up to 64 characters. Earlier tokens of the account stay valid.
QString SampleStore::issueToken(int accountId)
{
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QString::number(QRandomGenerator::system()->generate64(), 16);
    m_tokens.insert(token, accountId);
    return token;
}

void SampleStore::revokeToken(const QString &token)
{
    m_tokens.remove(token);
}

SampleStore::Account *SampleStore::signedIn(const httpkit::HttpRequest &request)
{
    const QString token = request.bearerToken();
    // The `contains` check matters: `value` gives 0 for an unknown token, which would then be
    // looked up as an account id.
    if (token.isEmpty() || !m_tokens.contains(token))
        return nullptr;
    return accountById(m_tokens.value(token));
}

// Returns false when the pair is already there, so a caller can tell a repeat from a new interest.
bool SampleStore::addInterest(int accountId, int bookId)
{
    const QPair<int, int> interest(accountId, bookId);
    if (m_interests.contains(interest))
        return false;
    m_interests.insert(interest);
    return true;
}

// The first call for an id stores a wallet with sample history; later calls return that same
// entry, so changes made through the reference last until the account is removed.
SampleStore::Wallet &SampleStore::walletOf(int accountId)
{
    auto it = m_wallets.find(accountId);
    if (it != m_wallets.end())
        return it.value();
    // Read once so that a deposit and its matching transaction get the same timestamp.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto daysAgo = [&now](int days) {
        return now.addDays(-days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    const auto deposit = [](double amount, const char *method, const QString &when) {
        return QJsonObject{{QStringLiteral("amount"), amount},
                           {QStringLiteral("status"), QStringLiteral("approved")},
                           {QStringLiteral("payment_method"), QString::fromLatin1(method)},
                           {QStringLiteral("created_at"), when}};
    };
    const auto movement = [](const char *type, double amount, const char *description, const QString &when) {
        return QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)},
                           {QStringLiteral("amount"), amount},
                           {QStringLiteral("description"), QString::fromUtf8(description)},
                           {QStringLiteral("created_at"), when}};
    };
    Wallet wallet;
    // Equals the sum of the transactions below: 1000 - 249.50 + 500 = 1250.50. Change them
    // together.
    wallet.balance = 1250.50;
    wallet.deposits = {deposit(500, "bank", daysAgo(3)), deposit(1000, "telebirr", daysAgo(10))};
    // Newest first, with money going out as a negative amount. Both deposits above appear here
    // again with the same amounts and days.
    wallet.transactions = {movement("deposit", 500, "Deposit via bank transfer", daysAgo(3)),
                           movement("purchase", -249.50, "Presale order: Yehiwot Tezita", daysAgo(6)),
                           movement("deposit", 1000, "Deposit via Telebirr", daysAgo(10))};
    return m_wallets.insert(accountId, wallet).value();
}

QList<int> SampleStore::interestsOf(int accountId) const
{
    QList<int> books;
    for (const QPair<int, int> &interest : m_interests) {
        if (interest.first == accountId)
            books.append(interest.second);
    }
    // Sorted so the result does not depend on the order the set is walked in: pairs (1, 7), (2, 3)
    // and (1, 4) give 4, 7 for account 1.
    std::sort(books.begin(), books.end());
    return books;
}

// True only if the pair was there to remove.
bool SampleStore::removeInterest(int accountId, int bookId)
{
    return m_interests.remove(QPair<int, int>(accountId, bookId));
}

// Reads the JSON body only; a missing field or one that is not a string, such as a number, comes
// back empty.
QString field(const httpkit::HttpRequest &request, const char *name)
{
    return request.json().value(QLatin1String(name)).toString();
}

httpkit::HttpReply ok(QJsonObject body)
{
    body.insert(QStringLiteral("success"), true);
    return httpkit::HttpReply::json(body);
}

// Lets a handler read a form and a JSON body alike. Form values are always strings, so a 5 arrives
// as "5", and a repeated name keeps its last value.
QJsonObject requestFields(const httpkit::HttpRequest &request)
{
    if (!request.header("content-type").startsWith("multipart/"))
        return request.json();
    QJsonObject fields;
    for (const httpkit::MultipartPart &part : request.parts()) {
        // A part with a filename is an upload, so its bytes stay out of the text fields.
        if (part.filename.isEmpty())
            fields.insert(part.name, QString::fromUtf8(part.content));
    }
    return fields;
}

httpkit::HttpReply fail(const QString &message, int status)
{
    return httpkit::HttpReply::json({{QStringLiteral("success"), false}, {QStringLiteral("message"), message}}, status);
}

} // namespace kiru::sample
