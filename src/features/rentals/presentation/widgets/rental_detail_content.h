#pragma once

#include <QWidget>

#include "core/theme/text_style.h"
#include "features/rentals/domain/entities/rental_entities.h"

class QPushButton;

namespace kiru {

// What the actions block of an offer shows.
enum class RentalDetailActions { owner, pendingRequest, activeRental, request };

// Which block an offer gets: the owner's whatever their own request says,
// else the renter's own request by its status in any case.
RentalDetailActions rentalDetailActionsFor(const RentalDetailEntity &rental);

// "15 ETB / day" (no decimals), or "— ETB / day" without a rate.
QString rentalRateLine(const std::optional<double> &rate);
// "500.0 ETB" (the shortest decimal text), or "— ETB".
QString rentalAmountFact(const std::optional<double> &amount);

// The loaded offer: cover, title, author, rate, facts, description and the
// actions block. It asks its page to act through its signals.
class RentalDetailContent : public QWidget {
    Q_OBJECT
public:
    explicit RentalDetailContent(const RentalDetailEntity &rental, QWidget *parent = nullptr);

    RentalDetailActions actions() const { return m_actions; }
    // While a request is under way the request button reads "Sending…"
    // and cannot be pressed.
    void setBusy(bool busy);
    QPushButton *requestButton() const { return m_request; }

Q_SIGNALS:
    void editRequested();
    void incomingRequested();
    void myRentalsRequested();
    void requestRequested();

private:
    QWidget *buildFacts(const RentalDetailEntity &rental);
    QWidget *buildActions();

    RentalDetailActions m_actions;
    QPushButton *m_request = nullptr;
};

} // namespace kiru
