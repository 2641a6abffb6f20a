/*
 * Builds the cards of a reviewer's earnings page from one ReviewerStudioEntity, along with the
 * progress bar and the number formatting they use. The bordered cards start from a shared helper
 * that makes the box and heading, then add their own labels and rows; the hero card paints its own
 * gradient frame. Each card function returns a widget without a parent, so the caller has to place
 * it in a layout or otherwise own it. Nothing here keeps the entity or refreshes a card, so new
 * figures need new cards. Taps leave through callbacks copied into the button connections.
 */
#include "features/reviews/presentation/widgets/reviewer_studio_cards.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/tile_button.h"

namespace kiru {

namespace {

constexpr int kStudioBarHeight = 10;
constexpr int kStudioCardRadius = 16;

QLabel *studioLabel(const QString &text, const TextStyle &style, const QString &objectName = QString())
{
    auto *label = new QLabel(text);
    // The entity's texts, such as titles and notes, are shown literally; QLabel's automatic
    // detection could otherwise render them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Callers that need no name for the label leave it out, and the label then stays unnamed.
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    applyTextStyle(label, style);
    return label;
}

TextStyle studioHeadingStyle()
{
    TextStyle style = playfairTitle(TextSize::kTitle, AppColors::color(AppColors::kInk));
    style.weight = QFont::Bold;
    return style;
}

TextStyle studioSmallGrey()
{
    return bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey));
}

TextStyle studioBody(int weight = QFont::Normal)
{
    return bodyStyle(TextSize::kBody, weight, AppColors::color(AppColors::kInk));
}

// A white card with its heading; the caller fills the returned column.
QVBoxLayout *studioCard(const QString &objectName, const QString &heading, QWidget **card)
{
    // The box starts without a parent and owns the column, so two results go back: the column to
    // fill as the return value and the box through card. The caller returns the box, which carries
    // the column with it.
    QFrame *box = borderedBox(nullptr, objectName, kStudioCardRadius);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::kLg);
    column->setSpacing(Spacing::kSm);
    // The heading's name is derived from the card's: "studioRatesCard" gives
    // "studioRatesCardHeading".
    column->addWidget(studioLabel(heading, studioHeadingStyle(), objectName + QStringLiteral("Heading")));
    *card = box;
    return column;
}

// One roadmap check: a done or open icon beside the label and the count. monetized affects nothing
// but the colour of the followers bar; the icon follows requirement.complete.
QWidget *studioRequirementRow(const ReviewerStudioRequirement &requirement, bool monetized)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("studioRequirement"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, Spacing::kXs, 0, Spacing::kXs);
    layout->setSpacing(Spacing::kMd);
    auto *icon = new QLabel;
    // The state is also readable from the object name, not just from the picture.
    icon->setObjectName(requirement.complete ? QStringLiteral("studioRequirementDone")
                                             : QStringLiteral("studioRequirementOpen"));
    icon->setPixmap(requirement.complete
                        ? AppIcons::glyphPixmap(Glyph::kCheckCircle, 22, AppColors::color(AppColors::kSuccessGreen))
                        : AppIcons::glyphPixmap(Glyph::kCircleOutline, 22, AppColors::color(AppColors::kGrey)));
    // A fixed width, slightly more than the 22-pixel glyph, keeps the texts of all rows starting
    // at the same place.
    icon->setFixedWidth(26);
    layout->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    texts->addWidget(
        studioLabel(requirement.label, studioBody(QFont::DemiBold), QStringLiteral("studioRequirementLabel")));
    // The count is printed as it comes, so it can read "150 / 100" while the bar for the same
    // requirement stops at full.
    texts->addWidget(
        studioLabel(QString::number(requirement.current) + QStringLiteral(" / ") + QString::number(requirement.target),
                    studioSmallGrey(), QStringLiteral("studioRequirementCount")));
    // The bar is tied to this one id; other requirements show just their count. Changing the id
    // where the entity is filled would silently remove the bar.
    if (requirement.id == QLatin1String("followers")) {
        auto *bar = new StudioProgressBar(studioRequirementProgress(requirement),
                                          AppColors::color(monetized ? AppColors::kSuccessGreen : AppColors::kAmber));
        bar->setObjectName(QStringLiteral("studioFollowersBar"));
        texts->addSpacing(Spacing::kXs);
        texts->addWidget(bar);
    }
    layout->addLayout(texts, 1);
    return row;
}

// One review's line in the month card: title, book and counts on the left, the amount on the
// right. With a usable id the row is a button that opens the review; otherwise it is a plain
// widget with the same look inside and no tap.
QWidget *studioEarningsRow(const ReviewerStudioReviewEarnings &earnings, const std::function<void(int)> &openReview)
{
    const QString title = studioEarningsTitle(earnings);
    QWidget *row = nullptr;
    if (earnings.reviewId >= 1) {
        auto *tile = new TileButton;
        tile->setFrame(Qt::transparent, 0, Qt::white, 8);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setAccessibleName(title);
        // The id and the callback are copied into the lambda because the earnings reference need
        // not outlive this call, while a click can come much later.
        const int id = earnings.reviewId;
        QObject::connect(tile, &TileButton::clicked, tile, [openReview, id] { openReview(id); });
        row = tile;
    } else {
        row = new QWidget;
    }
    row->setObjectName(QStringLiteral("studioEarningsRow"));
    // From here on both kinds of row are filled alike, through the common QWidget pointer.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, Spacing::kSm, 0, Spacing::kSm);
    layout->setSpacing(Spacing::kMd);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    texts->addWidget(studioLabel(title, studioBody(QFont::DemiBold), QStringLiteral("studioEarningsTitle")));
    // The newline puts the book on one line and the counts below it. A review without a title
    // shows the book's title twice, as the heading and here.
    texts->addWidget(studioLabel(earnings.bookTitle + QLatin1Char('\n') + QString::number(earnings.views) +
                                     QStringLiteral(" views · ") + QString::number(earnings.likes) +
                                     QStringLiteral(" likes · ") + QString::number(earnings.comments) +
                                     QStringLiteral(" comments"),
                                 studioSmallGrey(), QStringLiteral("studioEarningsSubtitle")));
    layout->addLayout(texts, 1);
    // The amount shown is cappedEtb, taken from the entity as it is; no cap is applied here.
    QLabel *amount = studioLabel(studioEtb(earnings.cappedEtb) + QStringLiteral(" ETB"), studioBody(QFont::Bold),
                                 QStringLiteral("studioEarningsAmount"));
    // studioLabel turns wrapping on; an amount has to stay on one line, with the text column
    // taking up the remaining width.
    amount->setWordWrap(false);
    layout->addWidget(amount, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// Clamps once here, so the painting and the accessible name can rely on a value from 0 to 1. A
// value of 0.456 is announced as "46 %", and 1.7 as "100 %".
StudioProgressBar::StudioProgressBar(double value, const QColor &color, QWidget *parent)
    : QWidget(parent), m_value(std::clamp(value, 0.0, 1.0)), m_color(color)
{
    setFixedHeight(kStudioBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("%1 %").arg(qRound(m_value * 100)));
}

QSize StudioProgressBar::sizeHint() const
{
    // The width is merely a preferred one, since the size policy lets the bar expand; the height
    // matches the fixed height.
    return {120, kStudioBarHeight};
}

void StudioProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Half the height gives fully round ends: 5 pixels for a bar 10 high.
    const qreal radius = height() / 2.0;
    painter.setBrush(AppColors::color(AppColors::kHairline));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // At zero the empty track is the whole picture, so the fill is skipped.
    if (m_value <= 0)
        return;
    // The fill is clipped to the track, so a short fill keeps round ends.
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), radius, radius);
    // Set after the track is drawn and before the fill, so it limits the fill alone. At a width of
    // 200 and a value of 0.25 the fill is 50 pixels wide.
    painter.setClipPath(track);
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(0, 0, width() * m_value, height()), radius, radius);
}

// Used for rates, the cap and the threshold, which are shown without decimals. When
// exactWholeNumber yields an integer it is printed directly; otherwise the amount is rounded, so
// 12.6 reads "13".
QString studioWholeEtb(double amount)
{
    if (const std::optional<qint64> whole = exactWholeNumber(amount))
        return QString::number(*whole);
    return QString::number(amount, 'f', 0);
}

// Used for earned, paid and held amounts, which show two decimals in every case: 12.5 reads
// "12.50".
QString studioEtb(double amount)
{
    return QString::number(amount, 'f', 2);
}

// The share of the target reached, from 0 to 1. 30 of 120 gives 0.25 and 150 of 100 gives 1. The
// cast to double comes before the division, so the fraction is kept.
double studioRequirementProgress(const ReviewerStudioRequirement &requirement)
{
    // A target of 0 or less has no meaningful share; returning here also avoids dividing by zero.
    if (requirement.target <= 0)
        return 0.0;
    return std::clamp(double(requirement.current) / requirement.target, 0.0, 1.0);
}

QString studioEarningsTitle(const ReviewerStudioReviewEarnings &earnings)
{
    // Falls back to the book's title, so the row and its accessible name still say something for
    // an untitled review.
    return earnings.reviewTitle.isEmpty() ? earnings.bookTitle : earnings.reviewTitle;
}

QWidget *studioHeroCard(const ReviewerStudioEntity &studio)
{
    auto *hero = new QFrame;
    hero->setObjectName(QStringLiteral("studioHeroCard"));
    // The selector names this one frame. QLabel derives from QFrame, so a bare QFrame rule would
    // paint the gradient and rounded corners behind the labels inside too.
    hero->setStyleSheet(
        QStringLiteral("QFrame#studioHeroCard { border-radius: %1px; background: qlineargradient("
                       "x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); }")
            .arg(kStudioCardRadius)
            .arg(AppColors::color(AppColors::kNavy).name(), AppColors::color(AppColors::kHeroBlue).name()));
    auto *column = new QVBoxLayout(hero);
    column->setContentsMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl);
    column->setSpacing(Spacing::kSm);
    TextStyle headline = playfairTitle(TextSize::kHeadline, Qt::white);
    headline.weight = QFont::Bold;
    column->addWidget(studioLabel(studio.isMonetized ? QStringLiteral("You are monetized")
                                                     : QStringLiteral("Your path to getting paid"),
                                  headline, QStringLiteral("studioHeadline")));
    // An empty note adds no label, which leaves the headline as the card's sole content.
    if (!studio.roadmapNote.isEmpty())
        column->addWidget(studioLabel(studio.roadmapNote,
                                      bodyStyle(TextSize::kBody, QFont::Normal, QColor(255, 255, 255, 220)),
                                      QStringLiteral("studioRoadmapNote")));
    return hero;
}

QWidget *studioRoadmapCard(const ReviewerStudioEntity &studio)
{
    QWidget *card = nullptr;
    QVBoxLayout *column =
        studioCard(QStringLiteral("studioRoadmapCard"), QStringLiteral("Monetization roadmap"), &card);
    column->addWidget(studioLabel(QStringLiteral("Like YouTube Partner: complete the checks, then each review earns "
                                                 "on its own views, likes, and unique comments."),
                                  bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate))));
    // Rows keep the entity's order, and each gets the same monetized flag, since that belongs to
    // the reviewer and not to a requirement.
    for (const ReviewerStudioRequirement &requirement : studio.requirements)
        column->addWidget(studioRequirementRow(requirement, studio.isMonetized));
    return card;
}

QWidget *studioRatesCard(const ReviewerStudioEntity &studio)
{
    QWidget *card = nullptr;
    QVBoxLayout *column = studioCard(QStringLiteral("studioRatesCard"), QStringLiteral("Tight-month rates"), &card);
    column->addWidget(studioLabel(studioWholeEtb(studio.etbPer1000Views) + QStringLiteral(" ETB / 1,000 unique views"),
                                  studioBody(QFont::DemiBold), QStringLiteral("studioRateViews")));
    column->addWidget(studioLabel(studioWholeEtb(studio.etbPerLike) + QStringLiteral(" ETB per like"), studioBody(),
                                  QStringLiteral("studioRateLike")));
    column->addWidget(
        studioLabel(studioWholeEtb(studio.etbPerUniqueComment) + QStringLiteral(" ETB per unique comment"),
                    studioBody(), QStringLiteral("studioRateComment")));
    // The cap and the threshold in this sentence are read from the entity, so the note follows its
    // values; the rest of the wording is fixed.
    column->addWidget(
        studioLabel(QStringLiteral("Paid per single review. Counting starts only after monetization. Cap ") +
                        studioWholeEtb(studio.reviewCapEtb) +
                        QStringLiteral(" ETB / review / month. Wallet credit when held closed-month earnings reach ") +
                        studioWholeEtb(studio.payoutThresholdEtb) + QStringLiteral(" ETB."),
                    studioSmallGrey(), QStringLiteral("studioRatesNote")));
    return card;
}

// Has two endings: a note when there is nothing to list, or one row per review followed by a rule
// and the total. openReview is passed on to the rows, which copy it.
QWidget *studioMonthCard(const ReviewerStudioEntity &studio, const std::function<void(int)> &openReview)
{
    QWidget *card = nullptr;
    QVBoxLayout *column = studioCard(QStringLiteral("studioMonthCard"), QStringLiteral("This month per review"), &card);
    if (!studio.currentPeriod.isEmpty())
        column->addWidget(studioLabel(studio.currentPeriod, studioSmallGrey(), QStringLiteral("studioPeriod")));
    // Not being monetized wins over the list: even if reviews are present, the card explains when
    // counting starts. A monetized reviewer with an empty list gets the other note. Both cases
    // return before the total.
    if (!studio.isMonetized || studio.currentMonthReviews.isEmpty()) {
        column->addWidget(studioLabel(
            studio.isMonetized ? QStringLiteral("No paid views, likes, or comments on your reviews yet this month.")
                               : QStringLiteral("Views, likes, and comments start counting on each review the moment "
                                                "you unlock monetization."),
            bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)),
            QStringLiteral("studioMonthNote")));
        return card;
    }
    for (const ReviewerStudioReviewEarnings &earnings : studio.currentMonthReviews)
        column->addWidget(studioEarningsRow(earnings, openReview));
    column->addWidget(hairlineRule(nullptr));
    // The total is the entity's own figure, not a sum of the rows above, so the two agree only if
    // the entity's values do.
    QLabel *total =
        studioLabel(QStringLiteral("Estimated ") + studioEtb(studio.currentMonthTotalEtb) + QStringLiteral(" ETB"),
                    studioBody(QFont::Bold), QStringLiteral("studioMonthTotal"));
    total->setAlignment(Qt::AlignRight);
    column->addWidget(total);
    return card;
}

// Shows the paid and held amounts as given and offers a button to the wallet; where that leads is
// up to the callback.
QWidget *studioWalletCard(const ReviewerStudioEntity &studio, const std::function<void()> &openWallet)
{
    QWidget *card = nullptr;
    QVBoxLayout *column = studioCard(QStringLiteral("studioWalletCard"), QStringLiteral("Wallet"), &card);
    column->addWidget(
        studioLabel(QStringLiteral("Paid to date: ") + studioEtb(studio.lifetimePaidEtb) + QStringLiteral(" ETB"),
                    studioBody(), QStringLiteral("studioPaidToDate")));
    column->addWidget(
        studioLabel(QStringLiteral("Held under threshold: ") + studioEtb(studio.pendingEtb) + QStringLiteral(" ETB"),
                    studioBody(), QStringLiteral("studioHeld")));
    auto *open = new CustomButton(QStringLiteral("Open wallet"), true);
    open->setObjectName(QStringLiteral("studioOpenWallet"));
    // Copies the callback, because the reference passed in may be gone when the button is clicked.
    // It is called without a check, so it must hold a function.
    QObject::connect(open, &QPushButton::clicked, open, [openWallet] { openWallet(); });
    column->addSpacing(Spacing::kXs);
    column->addWidget(open);
    return card;
}

} // namespace kiru

#include "moc_reviewer_studio_cards.cpp"
