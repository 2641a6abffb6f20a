#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One free book draw. Dates stay the web service's texts.
struct LotteryDrawEntity {
    int drawId = 0;
    QString drawName = QStringLiteral("Draw");
    QString prizeTitle = QStringLiteral("Book");
    std::optional<QString> authorName;
    std::optional<QString> coverImageUrl; // absolute
    double ticketPrice = 0.0;
    bool isFree = false;
    std::optional<QString> status; // as received
    QString endDate;
    std::optional<QString> createdAt;
    std::optional<int> totalTickets;
    std::optional<int> userTicketId; // set when the signed-in user holds a ticket
    std::optional<QString> userTicketNumber;
    std::optional<QString> winnerName;
    std::optional<QString> winnerTicketNumber;

    // The status trimmed and lower-cased; empty without one.
    QString normalizedStatus() const;
    bool isOpen() const;
    bool isUpcoming() const;
    // "drawn" and "completed" both mean the winner has been picked.
    bool isDrawn() const;
    bool hasWinner() const;
    // "Winner drawn", "Opening soon", "Open for entries", else the status as
    // received ("" without one).
    QString statusLabel() const;

    bool operator==(const LotteryDrawEntity &) const = default;
};

// One of the signed-in user's tickets.
struct LotteryTicketEntity {
    std::optional<QString> ticketNumber;
    std::optional<QString> drawName;
    QString prizeTitle;
    double ticketPrice = 0.0;
    std::optional<QString> drawStatus;
    std::optional<QString> paymentStatus;

    bool operator==(const LotteryTicketEntity &) const = default;
};

// The tickets half of the feed: a failure here never fails the draws.
struct LotteryTicketsResult {
    QList<LotteryTicketEntity> tickets;
    bool needsLogin = false;      // the service wants a fresh sign-in first
    std::optional<QString> error; // why the tickets could not be read

    bool operator==(const LotteryTicketsResult &) const = default;
};

struct LotteryFeedResult {
    QList<LotteryDrawEntity> draws; // in the web service's order
    LotteryTicketsResult tickets;

    bool operator==(const LotteryFeedResult &) const = default;
};

struct BuyLotteryTicketResult {
    std::optional<QString> ticketNumber;
    QString message;

    bool operator==(const BuyLotteryTicketResult &) const = default;
};

} // namespace kiru
