#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

#include "core/network/app_exception.h"
#include "core/network/failure.h"

namespace kiru {

// A presale's own readers: stricter and looser than the shared ones in
// different places, so they stay apart from them.
// A flag: a JSON boolean as it is, a number when not 0, the text "1", or a
// text equal to "true" in any case (no trimming: "yes" and " true" are false).
bool presaleFlag(const QJsonValue &value);
// Absent or null is none; a number is itself; a text is parsed (none when it
// does not parse).
std::optional<double> presaleOptionalReal(const QJsonValue &value);
// As presaleOptionalReal, with 0 for none.
double presaleReal(const QJsonValue &value);

// An author's campaign selling copies of a book before it is published.
struct PresaleEntity {
    int presaleId = 0;
    QString bookTitle;
    std::optional<QString> bookDescription;
    std::optional<QString> category;
    std::optional<QString> language;
    std::optional<QString> expectedPublicationDate;
    double presalePrice = 0.0;
    std::optional<double> regularPrice;
    std::optional<int> maxOrders; // none: no limit
    int currentOrders = 0;
    QString status = QStringLiteral("draft");
    std::optional<int> authorId;
    std::optional<QString> authorName;
    std::optional<QString> authorBadge;
    std::optional<QString> coverUrl;
    int ordersCount = 0;
    double lockedFunds = 0.0;
    bool publicationStarted = false;
    bool bookReceivedByPlatform = false;
    bool advancePaymentRequested = false;
    std::optional<double> advancePaymentAmount;
    bool advancePaymentPaid = false;
    bool fullPaymentRequested = false;
    std::optional<double> fullPaymentAmount;
    bool fullPaymentPaid = false;
    std::optional<QString> createdAt;

    // Never fails: every field has a fallback.
    static PresaleEntity fromJson(const QJsonObject &json);

    bool isActive() const { return status == QLatin1String("active"); }
    bool isDraft() const { return status == QLatin1String("draft"); }
    // Half of everything the campaign has taken in (not clamped).
    double maxAdvanceAmount() const;
    // Everything taken in less the advance, never below 0.
    double maxFullPaymentAmount() const;

    bool operator==(const PresaleEntity &) const = default;
};

// One order a buyer placed on a presale.
struct PresaleOrderEntity {
    int orderId = 0;
    int presaleId = 0;
    std::optional<QString> bookTitle;
    std::optional<QString> coverUrl;
    std::optional<QString> authorName;
    int quantity = 1;
    double unitPrice = 0.0;
    double totalAmount = 0.0;
    QString paymentStatus = QStringLiteral("pending");
    std::optional<QString> shippingName;
    std::optional<QString> shippingPhone;
    std::optional<QString> shippingAddress;
    bool isLocked = false;
    bool refundRequested = false;
    std::optional<QString> expectedPublicationDate;
    std::optional<QString> buyerName;
    std::optional<QString> buyerPhone;
    std::optional<QString> createdAt;

    // Never fails: every field has a fallback.
    static PresaleOrderEntity fromJson(const QJsonObject &json);

    bool isPaid() const { return paymentStatus == QLatin1String("paid"); }

    bool operator==(const PresaleOrderEntity &) const = default;
};

struct AuthorStatusEntity {
    bool isAuthor = false;
    std::optional<int> authorId;
    bool operator==(const AuthorStatusEntity &) const = default;
};

// What the web service made of a wallet payment. A refusal is an outcome
// too; `balance` and `required` come only with a short balance.
struct PresalePaymentOutcome {
    bool success = false;
    QString message;
    bool insufficientBalance = false;
    std::optional<double> balance;
    std::optional<double> required;
    bool operator==(const PresalePaymentOutcome &) const = default;
};

struct CreatePresaleParams {
    QString bookTitle;
    QString bookDescription;
    QString category;
    QString language;
    QString expectedPublicationDate; // yyyy-MM-dd
    double presalePrice = 0.0;
    std::optional<double> regularPrice;
    std::optional<int> maxOrders;
    std::optional<QString> coverImagePath; // a local file
    bool operator==(const CreatePresaleParams &) const = default;
};

// The texts come trimmed from the form.
struct PlaceOrderParams {
    int presaleId = 0;
    int quantity = 1;
    QString shippingName;
    QString shippingPhone;
    QString shippingAddress;
    bool operator==(const PlaceOrderParams &) const = default;
};

// A refusal of the presale service that names its reason in a code
// ("author_registration_required"); only the presale data source throws it.
class PresaleActionException : public AppException {
public:
    PresaleActionException(const QString &code, const QString &message) : AppException(message), m_code(code) {}
    const QString &code() const { return m_code; }

private:
    QString m_code;
};

// The failure of a presale operation: what ErrorHandler made of an error,
// or a coded refusal, which keeps its code (empty for every other failure).
class PresaleFailure : public Failure {
public:
    PresaleFailure() = default;
    PresaleFailure(const Failure &failure) : Failure(failure) {} // NOLINT: every failure is one
    QString code;
};

// The failure a coded refusal becomes. It is held as a PresaleFailure, so
// consumers tell it by its code.
class PresaleActionFailure : public PresaleFailure {
public:
    PresaleActionFailure(const QString &message, const QString &refusalCode)
    {
        this->message = message;
        code = refusalCode;
    }
    // Whether the failure came from a coded refusal.
    static bool isOne(const PresaleFailure &failure) { return !failure.code.isEmpty(); }
};

// What every presale operation gives: its failure or its value.
template <typename T> using PresaleResult = Either<PresaleFailure, T>;

} // namespace kiru
