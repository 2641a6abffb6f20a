#pragma once

#include <QString>

namespace kiru {

// One book donation request; every text is sent, empty or not.
struct DonateBookParams {
    QString donorName;
    QString donorEmail;
    QString donorPhone;
    QString donorCity;
    QString donorAddress;
    int numberOfBooks = 0;
    QString bookDetails;
    QString bookCondition;
    QString preferredPickupDate; // "yyyy-MM-dd" or empty
    QString notes;

    bool operator==(const DonateBookParams &) const = default;
};

} // namespace kiru
