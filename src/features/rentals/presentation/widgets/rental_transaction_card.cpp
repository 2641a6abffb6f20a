/*
 * Draws one rental request as a card in the hub, for its owner or its renter. The constructor
 * copies the entity and the callbacks, lets buildContent lay out the lines and, for the owner, the
 * controls that fit the status, and then applies the acting state. Clicks call the stored
 * callbacks with the card's own copy of the request. The button pointers stay null when their
 * buttons aren't built, and setActing relies on that to change just what exists. The status is
 * fixed at construction, so a request that moves on needs a new card.
 */
#include "features/rentals/presentation/widgets/rental_transaction_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/images/kiru_network_image.h"
#include "features/rentals/presentation/widgets/rental_amount_text.h"

namespace kiru {

namespace {

constexpr int kRentalThumbWidth = 44;
constexpr int kRentalScreenshotHeight = 140;

// The first match wins, and navy is left for a request that is neither pending, active nor
// rejected, such as a returned one.
QColor rentalStatusColour(const RentalTransactionEntity &transaction)
{
    if (transaction.isPending())
        return AppColors::color(AppColors::kAmber);
    if (transaction.isActive())
        return AppColors::color(AppColors::kPickedGreen);
    if (transaction.isRejected())
        return AppColors::color(AppColors::kErrorRed);
    return AppColors::color(AppColors::kNavy);
}

QLabel *rentalStatusChip(const RentalTransactionEntity &transaction)
{
    const QColor colour = rentalStatusColour(transaction);
    // The ground is a faint copy of the status colour, while the text keeps the full colour, so
    // both follow from rentalStatusColour.
    QColor ground = colour;
    ground.setAlphaF(0.14F);
    auto *chip = new QLabel(transaction.statusLabel());
    chip->setObjectName(QStringLiteral("rentalStatusChip"));
    chip->setTextFormat(Qt::PlainText);
    // Each arg call fills the lowest marker still open, so red, green, blue and alpha have to be
    // passed in this order.
    chip->setStyleSheet(QStringLiteral("QLabel#rentalStatusChip { background: rgba(%1, %2, %3, %4); border-radius: "
                                       "6px; padding: 3px 8px; }")
                            .arg(ground.red())
                            .arg(ground.green())
                            .arg(ground.blue())
                            .arg(ground.alphaF()));
    applyTextStyle(chip, bodyStyle(TextSize::kBadge, QFont::Bold, colour));
    return chip;
}

QLabel *rentalCardLine(const QString &text, const QString &name, const QColor &colour, int weight = QFont::Normal)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    // Plain text keeps Qt from guessing at rich text: a title or name that contains tags is shown
    // as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, bodyStyle(TextSize::kSmall, weight, colour));
    return label;
}

QPushButton *rentalCardButton(const QString &label, const QString &name, const QString &variant)
{
    auto *button = new QPushButton(label);
    button->setObjectName(name);
    button->setProperty("kiruVariant", variant);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    return button;
}

// The other side of the rental: the renter for the owner, else the owner.
QString rentalParty(const RentalTransactionEntity &transaction, bool ownerView)
{
    // The fallback word covers only a missing name; a name that is present but empty is shown as
    // it is.
    return ownerView ? transaction.renterName.value_or(QStringLiteral("Renter"))
                     : transaction.ownerName.value_or(QStringLiteral("Owner"));
}

// What screen readers call the card: the book, the other side, the status.
QString rentalTransactionName(const RentalTransactionEntity &transaction, bool ownerView)
{
    return transaction.title + QStringLiteral(", ") + rentalParty(transaction, ownerView) + QStringLiteral(", ") +
           transaction.statusLabel();
}

} // namespace

BookCoverImage *rentalThumbnail(const std::optional<QString> &coverUrl)
{
    auto *cover = new BookCoverImage;
    cover->setCoverWidth(kRentalThumbWidth);
    cover->setRadius(6);
    cover->setPlaceholderSize(18);
    cover->setUrl(coverUrl.value_or(QString()));
    return cover;
}

// Each part is added only when its value exists, so the separator never stands next to a gap. A
// deposit of 500 and a rate of 15 without a phone give "Deposit 500 ETB · 15 ETB/day". With no
// part the result is empty, and buildContent leaves the line out.
QString rentalTransactionTerms(const RentalTransactionEntity &transaction)
{
    QStringList parts;
    // The test asks whether an amount is there, not whether it is above zero: a deposit of 0 still
    // reads "Deposit 0 ETB". The plus signs bind tighter than <<, so the three pieces go in as one
    // part.
    if (transaction.stakeAmount)
        parts << QStringLiteral("Deposit ") + rentalWholeAmount(*transaction.stakeAmount) + QStringLiteral(" ETB");
    if (transaction.dailyRentalRate)
        parts << rentalWholeAmount(*transaction.dailyRentalRate) + QStringLiteral(" ETB/day");
    if (transaction.contactPhone && !transaction.contactPhone->isEmpty())
        parts << *transaction.contactPhone;
    return parts.join(QStringLiteral(" · "));
}

// The refund decides whether there is a line at all, while days and fee are extras that may be
// missing. With 4 days, a fee of 60 and a refund of 440 it reads "4 days · Fee 60 ETB · Refund 440
// ETB"; without the first two, just "Refund 440 ETB".
QString rentalSettlementLine(const RentalTransactionEntity &transaction)
{
    if (!transaction.isReturned() || !transaction.refundAmount)
        return {};
    QStringList parts;
    if (transaction.daysRented)
        parts << QString::number(*transaction.daysRented) + QStringLiteral(" days");
    if (transaction.rentalCost)
        parts << QStringLiteral("Fee ") + rentalWholeAmount(*transaction.rentalCost) + QStringLiteral(" ETB");
    parts << QStringLiteral("Refund ") + rentalWholeAmount(*transaction.refundAmount) + QStringLiteral(" ETB");
    return parts.join(QStringLiteral(" · "));
}

// The actions parameter is moved into m_actions before the body runs, so the body must read the
// member and not the emptied parameter.
RentalTransactionCard::RentalTransactionCard(const RentalTransactionEntity &transaction, bool ownerView, bool acting,
                                             RentalTransactionActions actions, QWidget *parent)
    : QWidget(parent), m_transaction(transaction), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("rentalTransactionCard"));
    markListItem(this, QString::number(transaction.transactionId));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const int bookId = transaction.rentalBookId;
    // The handler holds its own copies of the callback and the book id, so it needs nothing from
    // the card itself. An empty std::function throws when called, hence the check here and in the
    // other handlers.
    QWidget *card = featureCard(buildContent(ownerView), [open = m_actions.open, bookId] {
        if (open)
            open(bookId);
    });
    setFeatureCardName(card, rentalTransactionName(transaction, ownerView));
    column->addWidget(card);
    // Has to follow buildContent, which creates the buttons it changes. It is needed for an idle
    // card too: it hides the ring on Approve, which would otherwise appear together with its
    // button.
    setActing(acting);
}

// Lays out the part both sides see first, then returns early for the renter. The owner's controls
// are slipped in above the closing stretch, so their place depends on the stretch staying the last
// item.
QWidget *RentalTransactionCard::buildContent(bool ownerView)
{
    const RentalTransactionEntity &t = m_transaction;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);

    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::kMd);
    head->addWidget(rentalThumbnail(t.coverUrl), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(Spacing::kXs);
    auto *title = rentalCardLine(t.title, QStringLiteral("rentalTransactionTitle"), AppColors::color(AppColors::kInk),
                                 QFont::Bold);
    // Replaces the small style that rentalCardLine has just set; the title wants its object name,
    // plain text and wrapping, but in a larger size.
    applyTextStyle(title, bodyStyle(TextSize::kEmphasis, QFont::Bold, AppColors::color(AppColors::kInk)));
    names->addWidget(title);
    names->addWidget(rentalCardLine(rentalParty(t, ownerView), QStringLiteral("rentalTransactionParty"),
                                    AppColors::color(AppColors::kSlate)));
    names->addStretch();
    head->addLayout(names, 1);
    head->addWidget(rentalStatusChip(t), 0, Qt::AlignTop);
    column->addLayout(head);

    const QString terms = rentalTransactionTerms(t);
    if (!terms.isEmpty())
        column->addWidget(
            rentalCardLine(terms, QStringLiteral("rentalTransactionTerms"), AppColors::color(AppColors::kSlate)));
    const QString settlement = rentalSettlementLine(t);
    if (!settlement.isEmpty())
        column->addWidget(rentalCardLine(settlement, QStringLiteral("rentalSettlement"),
                                         AppColors::color(AppColors::kPickedGreen), QFont::DemiBold));
    // Any height the card gets beyond its lines stays under them.
    column->addStretch(1);
    if (!ownerView)
        return content;

    const QString screenshot = t.paymentScreenshotUrl.value_or(QString());
    // The screenshot matters while the owner still has to decide, so it needs a pending request
    // and a non-empty address. Otherwise m_screenshot stays null.
    if (t.isPending() && !screenshot.isEmpty()) {
        auto *tile = new TileButton;
        tile->setObjectName(QStringLiteral("rentalScreenshotTile"));
        tile->setFrame(AppColors::color(AppColors::kHairline), 0, Qt::transparent, 8);
        tile->setAccessibleName(QStringLiteral("Payment screenshot"));
        tile->setCursor(Qt::PointingHandCursor);
        auto *frame = new QVBoxLayout(tile);
        frame->setContentsMargins(0, 0, 0, 0);
        m_screenshot = new KiruNetworkImage;
        m_screenshot->setObjectName(QStringLiteral("rentalScreenshot"));
        m_screenshot->setImageSize(std::nullopt, kRentalScreenshotHeight);
        m_screenshot->setFit(ImageFit::cover);
        m_screenshot->setBorderRadius(8);
        // The image lies on top of the tile and would receive the clicks meant for it; with this
        // attribute they reach the tile beneath.
        m_screenshot->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_screenshot->setUrl(screenshot);
        frame->addWidget(m_screenshot);
        // The address is captured by value because the local text is gone by the time of a click.
        connect(tile, &TileButton::clicked, this, [this, screenshot] {
            if (m_actions.showScreenshot)
                m_actions.showScreenshot(screenshot);
        });
        // The last index belongs to the stretch. With head, terms and stretch the count is 3 and
        // the tile goes to index 2; the buttons then see a count of 4 and go to index 3, below the
        // tile and still above the stretch.
        column->insertWidget(column->count() - 1, tile);
    }
    if (t.isPending())
        column->insertWidget(column->count() - 1, buildPendingButtons());
    else if (t.isActive())
        column->insertWidget(column->count() - 1, buildReturnButton());
    return content;
}

// Creates Reject, Approve and the ring together, so a non-null m_approve tells setActing that the
// other two exist as well.
QWidget *RentalTransactionCard::buildPendingButtons()
{
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, Spacing::kXs, 0, 0);
    buttons->setSpacing(Spacing::kSm);
    m_reject = rentalCardButton(QStringLiteral("Reject"), QStringLiteral("rentalReject"), QStringLiteral("outlined"));
    m_approve = rentalCardButton(QStringLiteral("Approve"), QStringLiteral("rentalApprove"), QStringLiteral("filled"));
    // The ring stands in for the label while the approval runs.
    auto *ringRow = new QHBoxLayout(m_approve);
    ringRow->setContentsMargins(0, 0, 0, 0);
    auto *ring = new CircularProgress(18, 2);
    ring->setFixedSize(18, 18);
    ring->setColor(AppColors::color(AppColors::kInk));
    ringRow->addWidget(ring, 0, Qt::AlignCenter);
    m_approveSpinner = ring;
    buttons->addWidget(m_reject, 1);
    buttons->addWidget(m_approve, 1);
    // The callbacks get a reference to the card's own copy of the request, valid only as long as
    // the card lives. A handler that needs the request for longer has to copy it.
    connect(m_reject, &QPushButton::clicked, this, [this] {
        if (m_actions.reject)
            m_actions.reject(m_transaction);
    });
    connect(m_approve, &QPushButton::clicked, this, [this] {
        if (m_actions.approve)
            m_actions.approve(m_transaction);
    });
    return row;
}

// Keeps the button in m_return for setActing and returns the same pointer; the column it is
// inserted into makes the content widget its parent.
QWidget *RentalTransactionCard::buildReturnButton()
{
    m_return = rentalCardButton(QStringLiteral("Mark returned"), QStringLiteral("rentalMarkReturned"),
                                QStringLiteral("filled"));
    m_return->setIcon(AppIcons::glyphIcon(Glyph::kRefresh, 16, AppColors::color(AppColors::kInk)));
    connect(m_return, &QPushButton::clicked, this, [this] {
        if (m_actions.markReturned)
            m_actions.markReturned(m_transaction);
    });
    return m_return;
}

// Can be called again at any time, as it sets every property from the flag instead of toggling. A
// renter's card has neither button set, so both blocks are skipped.
void RentalTransactionCard::setActing(bool acting)
{
    if (m_approve) {
        m_approve->setText(acting ? QString() : QStringLiteral("Approve"));
        // While the ring shows, the button has no text, so the name is set explicitly and screen
        // readers still announce "Approve".
        m_approve->setAccessibleName(QStringLiteral("Approve"));
        m_approveSpinner->setVisible(acting);
        m_approve->setEnabled(!acting);
        // Reject is locked along with Approve, so the owner can't send a second, opposite answer
        // while the first is under way.
        m_reject->setEnabled(!acting);
    }
    if (m_return) {
        // Unlike Approve, this button has no ring, so its text tells of the progress. The idle
        // wording repeats the label from buildReturnButton and replaces it as soon as the
        // constructor calls this method, so the two must match.
        m_return->setText(acting ? QStringLiteral("Processing…") : QStringLiteral("Mark returned"));
        m_return->setEnabled(!acting);
    }
}

} // namespace kiru

#include "moc_rental_transaction_card.cpp"
