#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One card of the public list of rental offers.
struct RentalListItemEntity {
    int rentalBookId = 0;
    QString title;
    std::optional<QString> authorName;
    std::optional<QString> category;
    std::optional<double> dailyRentalRate;
    // Null when the pickup city holds only blanks.
    std::optional<QString> city;
    std::optional<QString> coverUrl;
    std::optional<QString> verificationBadge;

    bool operator==(const RentalListItemEntity &) const = default;
};

// One offer in full, with what the reply says of the signed-in user.
struct RentalDetailEntity {
    int rentalBookId = 0;
    QString title;
    std::optional<QString> authorName;
    std::optional<int> authorId;
    std::optional<QString> verificationBadge;
    std::optional<double> dailyRentalRate;
    std::optional<QString> condition;
    // Also the refundable deposit a renter pays.
    std::optional<double> bookValue;
    std::optional<QString> pickupCity;
    std::optional<QString> pickupAddress;
    std::optional<QString> description;
    std::optional<QString> coverUrl;
    std::optional<QString> category;
    std::optional<QString> language;
    std::optional<int> stockQuantity;
    std::optional<int> edition;
    std::optional<int> publicationYear;
    bool isOwner = false;
    // The status of the user's own request on this offer, as sent.
    std::optional<QString> myRentalStatus;
    // The owner's accounts to pay the deposit to.
    std::optional<QJsonObject> paymentInfo;

    bool operator==(const RentalDetailEntity &) const = default;
};

// One of the signed-in user's own offers.
struct MyRentalEntity {
    int rentalBookId = 0;
    QString title;
    std::optional<QString> authorName;
    std::optional<QString> status;
    std::optional<QString> coverUrl;
    std::optional<double> dailyRentalRate;

    bool operator==(const MyRentalEntity &) const = default;
};

// One rental request, as its owner or its renter sees it.
struct RentalTransactionEntity {
    int transactionId = 0;
    int rentalBookId = 0;
    QString title;
    QString status;
    std::optional<QString> authorName;
    std::optional<QString> coverUrl;
    // The deposit held.
    std::optional<double> stakeAmount;
    std::optional<double> dailyRentalRate;
    std::optional<QString> renterName;
    std::optional<QString> ownerName;
    std::optional<QString> contactPhone;
    std::optional<QString> paymentScreenshotUrl;
    // As sent, never parsed.
    std::optional<QString> createdAt;
    std::optional<double> refundAmount;
    std::optional<double> rentalCost;
    std::optional<int> daysRented;

    // Exact, case-sensitive comparisons of the status as sent.
    bool isPending() const;
    bool isActive() const;
    bool isReturned() const;
    bool isRejected() const;
    // "Pending", "Active", "Returned" or "Rejected"; any other status as sent.
    QString statusLabel() const;

    // The rate, the phone, the refund, the cost and the days take no part.
    bool operator==(const RentalTransactionEntity &other) const;
};

// The signed-in user's rentals at a glance.
struct MyRentalsHub {
    QList<MyRentalEntity> listings;
    // Requests other users sent for this user's offers.
    QList<RentalTransactionEntity> incoming;
    // This user's own requests as a renter.
    QList<RentalTransactionEntity> renting;

    bool operator==(const MyRentalsHub &) const = default;
};

// What a renter sends with a request.
struct RentalRequestParams {
    int rentalBookId = 0;
    QString contactPhone;
    QString screenshotPath;
    QString paymentReference;
    // "telebirr", "bank" or "m_pesa".
    QString paymentMethod;
    QString contactEmail;
    QString message;

    bool operator==(const RentalRequestParams &) const = default;
};

// What an owner sends to create or change an offer.
struct RentalFormParams {
    // None or below 1: a new offer.
    std::optional<int> rentalBookId;
    QString title;
    std::optional<int> authorId;
    QString authorName;
    std::optional<QString> category;
    std::optional<QString> condition;
    std::optional<QString> language;
    double bookValue = 0;
    double dailyRentalRate = 0;
    std::optional<QString> pickupCity;
    QString pickupAddress;
    int stockQuantity = 1;
    QString description;
    std::optional<int> edition;
    std::optional<int> publicationYear;
    // A local picture to upload as the cover.
    std::optional<QString> coverPath;

    bool isCreate() const { return !rentalBookId || *rentalBookId < 1; }
    bool operator==(const RentalFormParams &) const = default;
};

} // namespace kiru
