#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

#include "core/utils/key_values.h"
#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

// The cover of any rental row: the first present, not null one of
// `primary_image`, `image_url`, `cover_image`, `cover_image_url`,
// `cover_url`, `cover_image_raw`, `image_path`, `rental_image_path`, as an
// absolute address; null when it is blank or there is none.
std::optional<QString> rentalCoverUrl(const QJsonObject &row);

struct RentalListItemModel {
    static RentalListItemEntity fromJson(const QJsonObject &row);
};

struct RentalDetailModel {
    // `item` is the offer; the other three are top-level keys of the reply.
    static RentalDetailEntity fromJson(const QJsonObject &item, const QJsonValue &isOwner, const QJsonValue &myRental,
                                       const QJsonValue &paymentInfo);
};

struct MyRentalModel {
    static MyRentalEntity fromJson(const QJsonObject &row);
};

struct RentalTransactionModel {
    static RentalTransactionEntity fromJson(const QJsonObject &row);
};

struct RentalRequestModel {
    // The text fields of the multipart request, in the order sent.
    static KeyValues toFields(const RentalRequestParams &params);
};

struct RentalFormModel {
    // The JSON body of a create or an update.
    static KeyValues toJsonBody(const RentalFormParams &params);
    // The text fields of a create that uploads a cover.
    static KeyValues toMultipartFields(const RentalFormParams &params);
};

} // namespace kiru
