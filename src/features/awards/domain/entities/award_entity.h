#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One award in the list of awards (the list only picks which one opens).
struct AwardListItemEntity {
    int id = 0;
    QString title = QStringLiteral("Award");
    std::optional<QString> subtitle;
    std::optional<QString> imageUrl; // absolute
    std::optional<QString> status;
    std::optional<int> year;
    bool votingOpen = false;
    std::optional<QString> votingEndDate; // as the web service sent it

    bool operator==(const AwardListItemEntity &) const = default;
};

struct AwardNomineeEntity {
    int nomineeId = 0;
    QString name = QStringLiteral("Nominee");
    std::optional<QString> description; // none when blank
    std::optional<QString> authorName;  // none when blank
    std::optional<QString> imageUrl;    // absolute
    int voteCount = 0;
    bool isWinner = false;
    std::optional<int> rank;

    bool operator==(const AwardNomineeEntity &) const = default;
};

struct AwardCategoryEntity {
    int categoryId = 0;
    QString name = QStringLiteral("Category");
    bool alreadyVoted = false;
    std::optional<int> votedNomineeId;
    QList<AwardNomineeEntity> nominees;

    bool operator==(const AwardCategoryEntity &) const = default;
};

// One award in full: its categories with their nominees and the user's votes.
struct AwardDetailEntity {
    int id = 0;
    QString title = QStringLiteral("Award");
    std::optional<QString> year; // a text here, unlike the list's
    std::optional<QString> status;
    std::optional<QString> description;
    std::optional<QString> imageUrl; // absolute
    bool votingOpen = false;
    std::optional<QString> votingStartDate;
    std::optional<QString> votingEndDate;
    int totalVoters = 0;
    int totalVotes = 0;
    QList<AwardCategoryEntity> categories;

    // Whether the results are in: the status is "completed" in any case.
    bool isCompleted() const { return status.value_or(QString()).toLower() == QLatin1String("completed"); }

    bool operator==(const AwardDetailEntity &) const = default;
};

struct VoteAwardParams {
    int awardId = 0;
    int categoryId = 0;
    int nomineeId = 0;

    bool operator==(const VoteAwardParams &) const = default;
};

} // namespace kiru
