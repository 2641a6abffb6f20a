#pragma once

#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace kiru {

// The presale pages a tapped row opens, built by whoever knows them (the
// app's route tables): the catalogue lists open them without linking their
// feature. A builder that is not set opens nothing.
struct PresalePages {
    // A campaign, by its id (above 0).
    std::function<QWidget *(int presaleId)> detail{};
    // The author's management page of a campaign, by its id (above 0).
    std::function<QWidget *(int presaleId)> manage{};
    // A buyer's order, from its row of the orders list.
    std::function<QWidget *(const QJsonObject &row)> orderDetail{};
};

} // namespace kiru
