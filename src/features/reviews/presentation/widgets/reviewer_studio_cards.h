#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "features/reviews/domain/entities/reviewer_studio_entity.h"

namespace kiru {

// A rounded bar filled to `value` (0 to 1) in one colour.
class StudioProgressBar : public QWidget {
    Q_OBJECT
public:
    StudioProgressBar(double value, const QColor &color, QWidget *parent = nullptr);

    double value() const { return m_value; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value;
    QColor m_color;
};

// A rate as a whole number of birr, halves away from zero (12.5 shows 13).
QString studioWholeEtb(double amount);
// An amount with two decimals ("12.50").
QString studioEtb(double amount);
// How far a requirement is: current / target within 0 to 1, and 0 when the
// target is 0 or less.
double studioRequirementProgress(const ReviewerStudioRequirement &requirement);
// A month row's title: the review's, else its book's.
QString studioEarningsTitle(const ReviewerStudioReviewEarnings &earnings);

// The cards of the reviewer studio, each built from the loaded studio.
QWidget *studioHeroCard(const ReviewerStudioEntity &studio);
QWidget *studioRoadmapCard(const ReviewerStudioEntity &studio);
QWidget *studioRatesCard(const ReviewerStudioEntity &studio);
// Rows with a review id of 1 or more open that review.
QWidget *studioMonthCard(const ReviewerStudioEntity &studio, const std::function<void(int)> &openReview);
QWidget *studioWalletCard(const ReviewerStudioEntity &studio, const std::function<void()> &openWallet);

} // namespace kiru
