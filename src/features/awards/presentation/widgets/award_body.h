#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/awards/domain/entities/award_entity.h"

class QVBoxLayout;

namespace kiru {

class CustomButton;

// The status chip of an award: "Voting open" while voting is open, else by
// status "Results" (completed), "Coming soon" (active), nothing for an
// empty status, else the status with only its first letter in upper case.
QString awardStatusChipText(bool votingOpen, const std::optional<QString> &status);

// "1 voter", "12 voters"; empty for none.
QString awardVotersText(int voters);

// One award: its header (a hero over the award's picture when it has one)
// with the status chip, year, voters, voting countdown, description and
// notes, then every category with its nominees as cards. "Vote now" asks
// the page through voteRequested; setVoting shows a vote in flight.
class AwardBody : public QWidget {
    Q_OBJECT
public:
    explicit AwardBody(const AwardDetailEntity &award, QWidget *parent = nullptr);

    const AwardDetailEntity &award() const { return m_award; }
    // While a vote is sent its button turns into a progress ring and the
    // other "Vote now" buttons of its category cannot be pressed, so two
    // votes cannot race in one category.
    void setVoting(bool inFlight, std::optional<int> nomineeId);

Q_SIGNALS:
    void voteRequested(int categoryId, int nomineeId);

private:
    QWidget *buildHeader();
    QWidget *buildCategory(const AwardCategoryEntity &category);

    AwardDetailEntity m_award;
    QHash<int, QPointer<CustomButton>> m_voteButtons; // by nominee id
    QHash<int, int> m_categoryOfNominee;
};

} // namespace kiru
