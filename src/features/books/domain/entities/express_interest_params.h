/*
 * What a buyer sends about one listing, passed through the repository to the data source.
 */
#pragma once

#include <QString>
#include <optional>

namespace kiru {

struct ExpressInterestParams {
    int bookId = 0;
    QString message; // may be empty
    std::optional<double> offeredPrice;

    bool operator==(const ExpressInterestParams &) const = default;
};

} // namespace kiru
