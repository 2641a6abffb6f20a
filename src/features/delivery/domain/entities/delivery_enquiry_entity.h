#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One book of a delivery enquiry: the title with its author, picked from the
// catalogue (with the author's id) or typed (without one), and what the staff
// found out about it.
struct DeliveryEnquiryBookEntity {
    QString bookTitle;
    QString authorName;
    std::optional<int> authorId;
    std::optional<double> quotedPrice;
    QString availability = QStringLiteral("available");

    bool isUnavailable() const { return availability == QLatin1String("not_available"); }

    bool operator==(const DeliveryEnquiryBookEntity &) const = default;
};

// A request to have books delivered, with the staff's quote and the tracking
// details once they are known. Dates stay as the web service writes them.
struct DeliveryEnquiryEntity {
    int enquiryId = 0;
    QString contactName;
    QString contactPhone;
    QString contactEmail;
    QString destinationType = QStringLiteral("local"); // "local" or "abroad"
    std::optional<QString> country;
    QString city;
    QString addressLine;
    std::optional<QString> postalCode;
    std::optional<QString> notes;
    QString status = QStringLiteral("pending");
    std::optional<double> quotedPrice; // the books, without delivery
    std::optional<double> shippingFee;
    QString currency = QStringLiteral("ETB");
    std::optional<QString> estimatedDeliveryDate;
    std::optional<QString> carrierName;
    std::optional<QString> trackingNumber;
    std::optional<QString> requesterNote; // the staff's note to the requester
    QString createdAt;
    QList<DeliveryEnquiryBookEntity> books;

    // The status offers paying and declining (with a quoted price).
    bool isQuoted() const { return status.compare(QLatin1String("quoted"), Qt::CaseInsensitive) == 0; }
    // The quote with delivery: price and fee, each 0 when absent.
    double totalWithDelivery() const { return quotedPrice.value_or(0) + shippingFee.value_or(0); }

    bool operator==(const DeliveryEnquiryEntity &) const = default;
};

// The user's enquiries and the platform's payment details (passed on to the
// payment-proof form unread).
struct DeliveryEnquiriesResult {
    QList<DeliveryEnquiryEntity> enquiries;
    std::optional<QJsonObject> paymentInfo;

    bool operator==(const DeliveryEnquiriesResult &) const = default;
};

// A new enquiry as the request form sends it.
struct SubmitDeliveryEnquiryParams {
    QString contactName;
    QString contactPhone;
    QString contactEmail;
    QString destinationType;
    std::optional<QString> country;
    QString city;
    QString addressLine;
    std::optional<QString> postalCode;
    std::optional<QString> notes;
    QList<DeliveryEnquiryBookEntity> books;

    bool operator==(const SubmitDeliveryEnquiryParams &) const = default;
};

// The proof of payment of a quoted enquiry.
struct SubmitDeliveryPaymentProofParams {
    int enquiryId = 0;
    QString method; // "telebirr", "bank" or "m_pesa"
    QString reference;
    QString screenshotPath; // the receipt image on this computer
    QString notes;          // empty when the user wrote none

    bool operator==(const SubmitDeliveryPaymentProofParams &) const = default;
};

} // namespace kiru
