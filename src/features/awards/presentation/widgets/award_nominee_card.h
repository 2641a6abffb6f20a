#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "features/awards/domain/entities/award_entity.h"

namespace kiru {

class CatalogBookCard;
class CustomButton;

// What a nominee's card offers under it; the first that holds decides.
enum class AwardVoteAction {
    yourVote,     // the user voted for this nominee
    alreadyVoted, // the user voted for another nominee of the category
    voteNow,      // voting is open
    votingSoon,   // not open, and the results are not in
    votingClosed, // the results are in, the nominee did not win
    winner,       // the results are in, the nominee won
};

AwardVoteAction awardVoteActionFor(bool isUserVote, bool alreadyVoted, bool votingOpen, bool completed, bool isWinner);

// The label of a finished action ("Your vote", "Already voted", ...);
// empty for voteNow, which is a button.
QString awardVoteActionLabel(AwardVoteAction action);

// Each nominee's share of the category's votes in whole percent (halves
// away from zero); all 0 while the category has no votes.
QList<int> awardNomineeShares(const AwardCategoryEntity &category);

// "1 vote", "3 votes".
QString awardVotesText(int votes);

// A nominee as a catalogue card: the name, author and share, the votes in
// the price place, "Winner" as the badge, an amber border for a winner
// (else green for the user's vote) and the vote action under it. No tap
// action. `voteButton` receives the "Vote now" button when there is one.
CatalogBookCard *awardNomineeCard(const AwardNomineeEntity &nominee, int share, AwardVoteAction action,
                                  std::function<void()> onVote, CustomButton **voteButton);

} // namespace kiru
