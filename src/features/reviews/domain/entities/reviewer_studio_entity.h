#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One check a reviewer passes on the way to being paid.
struct ReviewerStudioRequirement {
    QString id;
    QString label;
    bool complete = false;
    int current = 0;
    int target = 1;

    bool operator==(const ReviewerStudioRequirement &) const = default;
};

// What one review earned this month.
struct ReviewerStudioReviewEarnings {
    int reviewId = 0;
    QString reviewTitle;
    QString bookTitle;
    int views = 0;
    int likes = 0;
    int comments = 0;
    double grossEtb = 0.0;
    double cappedEtb = 0.0;

    bool operator==(const ReviewerStudioReviewEarnings &) const = default;
};

// Where the signed-in reviewer stands: monetized or not, the checks still
// open, the rates, this month's earnings and the wallet totals (birr).
struct ReviewerStudioEntity {
    bool isMonetized = false;
    std::optional<QString> monetizedAt;
    int followers = 0;
    int followersRequired = 100;
    int followersProgress = 0;
    int approvedReviews = 0;
    QList<ReviewerStudioRequirement> requirements;
    QString roadmapNote;
    double etbPer1000Views = 40.0;
    double etbPerLike = 1.0;
    double etbPerUniqueComment = 3.0;
    double reviewCapEtb = 300.0;
    double payoutThresholdEtb = 50.0;
    QString currentPeriod;
    QList<ReviewerStudioReviewEarnings> currentMonthReviews;
    double currentMonthTotalEtb = 0.0;
    double lifetimePaidEtb = 0.0;
    double pendingEtb = 0.0;

    bool operator==(const ReviewerStudioEntity &) const = default;
};

} // namespace kiru
