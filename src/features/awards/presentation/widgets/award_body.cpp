/*
 * Builds the widgets of one award from a stored copy: a header, then one block per category with
 * its nominee cards in a sideways strip. The constructor builds it all once; after that the code
 * here only changes the state of the vote buttons. Building a category fills two hashes keyed by
 * nominee id, one leading to the button and one to the category, and setVoting reads both. A click
 * leaves through voteRequested with both ids, and nothing here marks the vote as running until
 * setVoting is called.
 */
#include "features/awards/presentation/widgets/award_body.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/horizontal_scroll_row.h"
#include "core/widgets/images/award_cover_image.h"
#include "features/awards/presentation/widgets/award_nominee_card.h"
#include "features/awards/presentation/widgets/voting_countdown.h"
#include "features/community/presentation/frames/programme_page_frame.h"

namespace kiru {

namespace {

constexpr int kNomineeCardWidth = 156;
constexpr int kNomineeStripHeight = 312;
constexpr int kNomineeCardGap = 12;
constexpr int kAwardHeroMinHeight = 220;
constexpr QRgb kAwardChipAmberText = 0xFF92400E;
constexpr QRgb kAwardChipAmberFill = 0xFFFEF3C7;
constexpr QRgb kAwardChipGreenFill = 0xFFD1FAE5;
constexpr QRgb kAwardChipNavyFill = 0xFFE3EEF8;
constexpr QRgb kAwardChipGreyFill = 0xFFF1F3F5;
constexpr QRgb kAwardNoteAmber = 0xFFB45309;

// The navy veil over the award's picture, nearly clear at the top and
// nearly opaque at the bottom, so white texts read on any picture.
class AwardHeroVeil : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient is made anew on each paint from the current height, so it still spans the whole
    // header after a resize.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, AppColors::withOpacity(AppColors::kNavy, 0.1));
        gradient.setColorAt(1, AppColors::withOpacity(AppColors::kNavy, 0.92));
        painter.fillRect(rect(), gradient);
    }
};

// The object name limits the style sheet to this label. Plain text format keeps markup in a status
// from being rendered. The chip has no parent yet, so the caller must place it in a layout.
QLabel *awardChip(const QString &text, QRgb fill, QRgb ink)
{
    auto *chip = new QLabel(text);
    chip->setObjectName(QStringLiteral("awardStatusChip"));
    chip->setTextFormat(Qt::PlainText);
    applyTextStyle(chip, bodyStyle(12, QFont::Bold, AppColors::color(ink)));
    chip->setStyleSheet(QStringLiteral("QLabel#awardStatusChip { background: %1; border-radius: 10px; padding: 3px "
                                       "10px; }")
                            .arg(AppColors::color(fill).name()));
    return chip;
}

// Returns null when there is no text to show, so callers must test the result. The colours follow
// the same order of cases as awardStatusChipText; a new status wording needs a look at both
// functions.
QLabel *awardStatusChip(bool votingOpen, const std::optional<QString> &status)
{
    const QString text = awardStatusChipText(votingOpen, status);
    if (text.isEmpty())
        return nullptr;
    if (votingOpen)
        return awardChip(text, kAwardChipAmberFill, kAwardChipAmberText);
    const QString lower = status.value_or(QString()).toLower();
    if (lower == QLatin1String("completed"))
        return awardChip(text, kAwardChipGreenFill, AppColors::kPickedGreen);
    if (lower == QLatin1String("active"))
        return awardChip(text, kAwardChipNavyFill, AppColors::kNavy);
    return awardChip(text, kAwardChipGreyFill, AppColors::kSlate);
}

} // namespace

// Open voting wins over the status, so an "active" award reads "Voting open" while votes are taken
// and "Coming soon" otherwise. The comparison ignores case. An unlisted status such as "ON HOLD"
// comes out as "On hold".
QString awardStatusChipText(bool votingOpen, const std::optional<QString> &status)
{
    if (votingOpen)
        return QStringLiteral("Voting open");
    const QString lower = status.value_or(QString()).toLower();
    if (lower == QLatin1String("completed"))
        return QStringLiteral("Results");
    if (lower == QLatin1String("active"))
        return QStringLiteral("Coming soon");
    if (lower.isEmpty())
        return {};
    return lower.left(1).toUpper() + lower.mid(1);
}

// Negative counts are treated like zero and give an empty text, which the header takes as a sign
// to leave the label out.
QString awardVotersText(int voters)
{
    if (voters < 1)
        return {};
    return voters == 1 ? QStringLiteral("1 voter") : QStringLiteral("%1 voters").arg(voters);
}

// Works on m_award, the copy, so the caller's entity may go away. Another award needs a new
// AwardBody, since no method replaces the blocks built here. The closing stretch takes up spare
// height and keeps the blocks together at the top.
AwardBody::AwardBody(const AwardDetailEntity &award, QWidget *parent) : QWidget(parent), m_award(award)
{
    setObjectName(QStringLiteral("awardBody"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kLg);
    column->addWidget(buildHeader());
    for (const AwardCategoryEntity &category : m_award.categories)
        column->addWidget(buildCategory(category));
    column->addStretch();
}

QWidget *AwardBody::buildHeader()
{
    // An address made of blanks counts as no picture. The flag then picks the layout and the ink:
    // light texts over the veil, dark ones on the plain page.
    const bool hero = !m_award.imageUrl.value_or(QString()).trimmed().isEmpty();
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("awardHeader"));
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    if (hero) {
        auto *cover = new AwardCoverImage(header);
        cover->setUrl(*m_award.imageUrl);
        // Cover, veil and texts share cell 0, 0 of the grid. Siblings created later are painted on
        // top, so the order must stay cover, veil, texts; otherwise the veil would dim the words
        // or the cover would hide them.
        grid->addWidget(cover, 0, 0);
        grid->addWidget(new AwardHeroVeil(header), 0, 0);
        header->setMinimumHeight(kAwardHeroMinHeight);
    }
    auto *texts = new QWidget(header);
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(Spacing::kLg, hero ? Spacing::k3xl : Spacing::kLg, Spacing::kLg, Spacing::kLg);
    column->setSpacing(Spacing::kSm);
    // Pushes the texts to the bottom of the hero, where the veil is darkest.
    if (hero)
        column->addStretch();
    const QColor soft = hero ? AppColors::withOpacity(AppColors::kSurface, 0.85) : AppColors::color(AppColors::kSlate);
    column->addWidget(programmeLabel(m_award.title, playfairTitle(24, hero ? QColor(Qt::white) : QColor()),
                                     QStringLiteral("awardTitle")));

    auto *facts = new QWidget(texts);
    auto *flow = new FlowLayout(facts, 10, 6);
    if (QLabel *chip = awardStatusChip(m_award.votingOpen, m_award.status))
        flow->addWidget(chip);
    if (!m_award.year.value_or(QString()).isEmpty())
        flow->addWidget(
            programmeLabel(*m_award.year, bodyStyle(13, QFont::DemiBold, soft), QStringLiteral("awardYear")));
    const QString voters = awardVotersText(m_award.totalVoters);
    if (!voters.isEmpty())
        flow->addWidget(programmeLabel(voters, bodyStyle(13, QFont::Normal, soft), QStringLiteral("awardVoters")));
    column->addWidget(facts);

    // The countdown gets its parent in the constructor because it works out its visibility there,
    // and it does so only when it has a parent.
    if (m_award.votingOpen && !m_award.votingEndDate.value_or(QString()).isEmpty())
        column->addWidget(new VotingCountdown(m_award.votingEndDate, texts));
    if (!m_award.description.value_or(QString()).isEmpty())
        column->addWidget(programmeLabel(*m_award.description, bodyStyle(14, QFont::Normal, soft),
                                         QStringLiteral("awardDescription")));
    // The completed test comes first, so such an award gets the results note whatever its voting
    // flag says. An award that is open and not completed gets no note, as its chip already tells
    // that voting is open.
    if (m_award.isCompleted())
        column->addWidget(programmeLabel(
            QStringLiteral("Results are in. Winners are marked below."),
            bodyStyle(14, QFont::DemiBold, AppColors::color(hero ? AppColors::kLiveMint : AppColors::kPickedGreen)),
            QStringLiteral("awardNote")));
    else if (!m_award.votingOpen)
        column->addWidget(programmeLabel(
            QStringLiteral("Voting is not open for this award right now."),
            bodyStyle(14, QFont::DemiBold, AppColors::color(hero ? AppColors::kCountdownAmber : kAwardNoteAmber)),
            QStringLiteral("awardNote")));
    grid->addWidget(texts, 0, 0);
    return header;
}

// Also registers the category's vote buttons for setVoting. It reads m_award for the voting flag
// and the completed state, so that member must be set before this runs.
QWidget *AwardBody::buildCategory(const AwardCategoryEntity &category)
{
    auto *block = new QWidget(this);
    block->setObjectName(QStringLiteral("awardCategory"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(Spacing::kLg, 0, Spacing::kLg, 0);
    column->setSpacing(Spacing::kSm);
    column->addWidget(programmeLabel(category.name, playfairTitle(18, AppColors::color(AppColors::kInk)),
                                     QStringLiteral("awardCategoryName")));
    if (category.alreadyVoted)
        column->addWidget(programmeLabel(QStringLiteral("You already voted in this category"),
                                         bodyStyle(13, QFont::DemiBold, AppColors::color(AppColors::kPickedGreen)),
                                         QStringLiteral("awardAlreadyVoted")));
    // An empty category ends here with a line of text: no strip is made and no button is
    // registered.
    if (category.nominees.isEmpty()) {
        column->addWidget(programmeLabel(QStringLiteral("No nominees in this category yet."),
                                         bodyStyle(13, QFont::Normal, AppColors::color(AppColors::kSlate)),
                                         QStringLiteral("awardNoNominees")));
        return block;
    }
    auto *strip = new HorizontalScrollRow(AppColors::color(AppColors::kPageBackground), block);
    strip->setObjectName(QStringLiteral("awardNomineeStrip"));
    strip->setFixedHeight(kNomineeStripHeight);
    auto *row = new QHBoxLayout(strip->content());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kNomineeCardGap);
    // The shares come in the order of the nominees, one for each, which is what lets index i serve
    // both lists below.
    const QList<int> shares = awardNomineeShares(category);
    const bool completed = m_award.isCompleted();
    for (int i = 0; i < category.nominees.size(); ++i) {
        const AwardNomineeEntity &nominee = category.nominees.at(i);
        // Without a recorded vote the optional is empty and no card counts as the user's.
        const bool isUserVote = category.votedNomineeId && *category.votedNomineeId == nominee.nomineeId;
        const AwardVoteAction action =
            awardVoteActionFor(isUserVote, category.alreadyVoted, m_award.votingOpen, completed, nominee.isWinner);
        // The lambda runs on a later click, when the loop's references are out of scope, so it
        // captures copies of the two ids.
        const int categoryId = category.categoryId;
        const int nomineeId = nominee.nomineeId;
        // Stays null unless the card really holds a "Vote now" button; the test after the card is
        // built relies on this.
        CustomButton *vote = nullptr;
        CatalogBookCard *card = awardNomineeCard(
            nominee, shares.at(i), action,
            [this, categoryId, nomineeId] { Q_EMIT voteRequested(categoryId, nomineeId); }, &vote);
        card->setFixedWidth(kNomineeCardWidth);
        // The mark joins both ids, so nominee 12 of category 3 becomes "3/12".
        markListItem(card, QStringLiteral("%1/%2").arg(categoryId).arg(nomineeId));
        row->addWidget(card, 0, Qt::AlignTop);
        if (vote) {
            // The key is the nominee id alone and a hash keeps one entry per key, so setVoting
            // relies on an id standing in a single category.
            m_voteButtons.insert(nomineeId, vote);
            m_categoryOfNominee.insert(nomineeId, categoryId);
        }
    }
    row->addStretch();
    column->addWidget(strip);
    return block;
}

void AwardBody::setVoting(bool inFlight, std::optional<int> nomineeId)
{
    // Empty when no vote is running, no nominee is given, or the nominee has no button here; then
    // no button gets disabled below. Take nominees 5 and 6 in category 1 and nominee 9 in category
    // 2: setVoting(true, 5) puts 5 in the loading state, disables 6 and leaves 9 enabled.
    const std::optional<int> busyCategory = inFlight && nomineeId && m_categoryOfNominee.contains(*nomineeId)
                                                ? std::optional<int>(m_categoryOfNominee.value(*nomineeId))
                                                : std::nullopt;
    for (auto it = m_voteButtons.cbegin(); it != m_voteButtons.cend(); ++it) {
        CustomButton *button = it.value();
        // The QPointer turns null when its button is destroyed, while the hash entry remains.
        if (!button)
            continue;
        const bool sending = inFlight && nomineeId == it.key();
        button->setLoading(sending);
        // The sending button is left to setLoading. When the vote ends, each remaining button
        // passes here with no busy category, so setVoting(false, ...) enables them all again.
        if (!sending)
            button->setEnabled(!busyCategory || m_categoryOfNominee.value(it.key()) != *busyCategory);
    }
}

} // namespace kiru

#include "moc_award_body.cpp"
