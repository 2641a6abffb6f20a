/*
 * Decides what stands under a nominee's card and builds that card. awardVoteActionFor reduces the
 * vote flags to one action, and awardNomineeCard turns it into either a live "Vote now" button or
 * a flat label in the action's colours. The share is worked out for a whole category at once by
 * awardNomineeShares and handed to the card as a finished number.
 */
#include "features/awards/presentation/widgets/award_nominee_card.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/forms/custom_button.h"

namespace kiru {

namespace {

constexpr int kVoteActionHeight = 36;
constexpr QRgb kVoteGreyText = 0xFF6B7280;
constexpr QRgb kVoteLightGrey = 0xFFF1F3F5;
constexpr QRgb kVotePaleBlue = 0xFFE3EEF8;
constexpr QRgb kVoteBlueBorder = 0xFFB8D3EC;

struct VoteShellLook {
    QRgb fill;
    QRgb text;
    std::optional<QRgb> border;
};

// Cases that break out share the grey look. voteNow is among them only to complete the switch,
// since awardNomineeCard draws a button for it and never asks for a shell.
VoteShellLook voteShellLook(AwardVoteAction action)
{
    switch (action) {
    case AwardVoteAction::yourVote:
        return {AppColors::kPickedGreen, AppColors::kSurface, std::nullopt};
    case AwardVoteAction::votingSoon:
        return {kVotePaleBlue, AppColors::kNavy, kVoteBlueBorder};
    case AwardVoteAction::winner:
        return {AppColors::kAmber, AppColors::kDeepNavy, std::nullopt};
    case AwardVoteAction::alreadyVoted:
    case AwardVoteAction::votingClosed:
    case AwardVoteAction::voteNow:
        break;
    }
    return {kVoteLightGrey, kVoteGreyText, std::nullopt};
}

// A full-width box 36 high, radius 8, with the label centred.
QLabel *voteShell(AwardVoteAction action)
{
    const VoteShellLook look = voteShellLook(action);
    auto *shell = new QLabel(awardVoteActionLabel(action));
    shell->setObjectName(QStringLiteral("awardVoteState"));
    shell->setTextFormat(Qt::PlainText);
    shell->setAlignment(Qt::AlignCenter);
    shell->setFixedHeight(kVoteActionHeight);
    applyTextStyle(shell, bodyStyle(13, QFont::DemiBold, AppColors::color(look.text)));
    const QString border = look.border ? QStringLiteral("1px solid %1").arg(AppColors::color(*look.border).name())
                                       : QStringLiteral("none");
    shell->setStyleSheet(QStringLiteral("QLabel#awardVoteState { background: %1; border: %2; border-radius: 8px; }")
                             .arg(AppColors::color(look.fill).name(), border));
    return shell;
}

} // namespace

// The order of the tests carries the rules. Once the user has voted in an open category, the
// chosen nominee gives yourVote and the others alreadyVoted, so no further button appears. The
// same holds after the results: a winner the user did not pick still gives alreadyVoted here, and
// its win shows through the card's badge instead.
AwardVoteAction awardVoteActionFor(bool isUserVote, bool alreadyVoted, bool votingOpen, bool completed, bool isWinner)
{
    if (isUserVote)
        return AwardVoteAction::yourVote;
    if (alreadyVoted)
        return AwardVoteAction::alreadyVoted;
    if (votingOpen)
        return AwardVoteAction::voteNow;
    if (!completed)
        return AwardVoteAction::votingSoon;
    return isWinner ? AwardVoteAction::winner : AwardVoteAction::votingClosed;
}

QString awardVoteActionLabel(AwardVoteAction action)
{
    switch (action) {
    case AwardVoteAction::yourVote:
        return QStringLiteral("Your vote");
    case AwardVoteAction::alreadyVoted:
        return QStringLiteral("Already voted");
    case AwardVoteAction::votingSoon:
        return QStringLiteral("Voting soon");
    case AwardVoteAction::votingClosed:
        return QStringLiteral("Voting closed");
    case AwardVoteAction::winner:
        return QStringLiteral("Winner");
    case AwardVoteAction::voteNow:
        break;
    }
    return {};
}

QList<int> awardNomineeShares(const AwardCategoryEntity &category)
{
    // Summed in 64 bits so that many large int counts cannot overflow the total.
    qint64 total = 0;
    for (const AwardNomineeEntity &nominee : category.nominees)
        total += nominee.voteCount;
    QList<int> shares;
    // Each share is rounded by itself, so a category need not add up to 100: three nominees with 1
    // vote each get 33, 33 and 33, while votes of 1 and 7 give 12.5 and 87.5, shown as 13 and 88.
    // The total is tested first to avoid dividing by zero.
    for (const AwardNomineeEntity &nominee : category.nominees)
        shares.append(total < 1 ? 0 : int(std::round(double(nominee.voteCount) * 100.0 / double(total))));
    return shares;
}

QString awardVotesText(int votes)
{
    return votes == 1 ? QStringLiteral("1 vote") : QStringLiteral("%1 votes").arg(votes);
}

// Returns a card without a parent, which the caller must place. `voteButton` is written only for
// voteNow and may be null, so a caller that reads it afterwards has to set its pointer to null
// beforehand.
CatalogBookCard *awardNomineeCard(const AwardNomineeEntity &nominee, int share, AwardVoteAction action,
                                  std::function<void()> onVote, CustomButton **voteButton)
{
    CatalogCardData data;
    data.title = nominee.name;
    data.subtitle = nominee.authorName;
    data.meta = QStringLiteral("%1%").arg(share);
    data.imageUrl = nominee.imageUrl;
    data.price = awardVotesText(nominee.voteCount);
    // Winning is tested before the user's vote, so a winner the user voted for gets the amber
    // border and the label below still reads "Your vote".
    if (nominee.isWinner) {
        data.badge = QStringLiteral("Winner");
        data.badgeColor = AppColors::color(AppColors::kAmber);
        data.badgeTextColor = AppColors::color(AppColors::kDeepNavy);
        data.borderColor = AppColors::color(AppColors::kAmber);
    } else if (action == AwardVoteAction::yourVote) {
        data.borderColor = AppColors::color(AppColors::kPickedGreen);
    }
    auto *card = new CatalogBookCard;
    card->setObjectName(QStringLiteral("awardNomineeCard"));
    card->setData(data);

    auto *actions = new QWidget;
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 8);
    if (action == AwardVoteAction::voteNow) {
        auto *vote = new CustomButton(QStringLiteral("Vote now"));
        vote->setObjectName(QStringLiteral("awardVoteNow"));
        // The visible text is the same on each card; the nominee's name tells the buttons apart
        // for a screen reader.
        vote->setAccessibleName(QStringLiteral("Vote now for ") + nominee.name);
        vote->setFixedHeight(kVoteActionHeight);
        vote->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The button is also the context object, so the connection ends with it. onVote must hold
        // a function here, as calling an empty std::function throws.
        QObject::connect(vote, &QPushButton::clicked, vote, [onVote] { onVote(); });
        column->addWidget(vote);
        if (voteButton)
            *voteButton = vote;
    } else {
        column->addWidget(voteShell(action));
    }
    card->setActions(actions);
    return card;
}

} // namespace kiru
