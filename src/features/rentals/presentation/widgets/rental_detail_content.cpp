/*
 * Builds the body of the page for one loaded rental offer and picks which buttons the viewer gets.
 * The constructor settles that choice with rentalDetailActionsFor before it stacks cover, texts,
 * facts and buttons in one column, because buildActions reads the stored choice. Clicks leave as
 * signals, so the page that listens does the actual work. The offer is read only during
 * construction and not kept, so a changed offer or status needs a new widget. The one later change
 * is setBusy, which touches the request button alone.
 */
#include "features/rentals/presentation/widgets/rental_detail_content.h"

#include <QFrame>
#include <QGridLayout>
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
#include "core/utils/json_parse.h"
#include "core/utils/text_format.h"
#include "core/utils/value_text.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/selectable_text_label.h"

namespace kiru {

namespace {

constexpr int kRentalCoverMaxWidth = 280;
// Serves as the minimum of the label column and as the fixed width of each label, so the values
// start at the same place whichever rows are left out.
constexpr int kRentalFactLabelWidth = 100;

// A rounded panel tinted with its colour, holding an icon and a text in it.
QFrame *rentalNotice(char16_t glyph, const QString &text, QRgb color, QRgb textColor, const QString &objectName)
{
    // Created without a parent: the layout that takes the finished notice hands it to its own
    // widget, which then owns it. The other builders here work the same way.
    auto *notice = new QFrame;
    notice->setObjectName(objectName);
    // The selector carries the object name because QLabel is itself a QFrame: a bare QFrame rule
    // would also draw the ground and border around the icon and the text. HexArgb writes #AARRGGBB
    // and so keeps the opacity, which a plain name() would drop.
    notice->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                              .arg(objectName, AppColors::withOpacity(color, 0.12).name(QColor::HexArgb),
                                   AppColors::withOpacity(color, 0.35).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, Spacing::kMd);
    row->setSpacing(Spacing::kSm);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(glyph, 20, AppColors::color(textColor)));
    icon->setFixedSize(24, 24);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(selectableTextLabel(text, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(textColor)),
                                       objectName + QStringLiteral("Text")),
                   1);
    return notice;
}

QPushButton *rentalActionButton(const QString &label, char16_t glyph, bool outlined, const QString &objectName)
{
    auto *button = new CustomButton(label, outlined);
    button->setObjectName(objectName);
    button->setIcon(AppIcons::glyphIcon(glyph, 18, outlined ? AppColors::color(AppColors::kNavy) : QColor(Qt::white)));
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace

// Ownership is tested first, so an owner never reaches the status checks. A missing status becomes
// an empty text, which matches neither pair and ends at request, as does a status not listed here,
// such as "rejected". "APPROVED" is lowered to "approved" and gives activeRental.
RentalDetailActions rentalDetailActionsFor(const RentalDetailEntity &rental)
{
    if (rental.isOwner)
        return RentalDetailActions::owner;
    const QString status = rental.myRentalStatus.value_or(QString()).toLower();
    if (status == QLatin1String("pending") || status == QLatin1String("pending_approval"))
        return RentalDetailActions::pendingRequest;
    if (status == QLatin1String("active") || status == QLatin1String("approved"))
        return RentalDetailActions::activeRental;
    return RentalDetailActions::request;
}

// A rate that exactWholeNumber turns down gets the same dash as a missing one, so the line shows
// either a whole number or "—", never a rounded rate.
QString rentalRateLine(const std::optional<double> &rate)
{
    const std::optional<qint64> whole = rate ? exactWholeNumber(*rate) : std::nullopt;
    return (whole ? QString::number(*whole) : QStringLiteral("—")) + QStringLiteral(" ETB / day");
}

// The unit is appended even to the dash, so the result is never blank and buildFacts always keeps
// the rows made with it.
QString rentalAmountFact(const std::optional<double> &amount)
{
    return (amount ? doubleText(*amount) : QStringLiteral("—")) + QStringLiteral(" ETB");
}

RentalDetailContent::RentalDetailContent(const RentalDetailEntity &rental, QWidget *parent)
    : QWidget(parent), m_actions(rentalDetailActionsFor(rental))
{
    setObjectName(QStringLiteral("rentalDetailContent"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kMd);

    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("rentalCover"));
    cover->setUrl(rental.coverUrl.value_or(QString()));
    cover->setCoverWidth(kRentalCoverMaxWidth);
    cover->setRadius(12);
    cover->setPlaceholderSize(48);
    cover->setAccessibleName(QStringLiteral("Cover of ") + rental.title);
    column->addWidget(cover, 0, Qt::AlignHCenter);

    column->addWidget(selectableTextLabel(
        rental.title, playfairTitle(TextSize::kHeadline, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold),
        QStringLiteral("rentalTitle")));
    auto *author = new AuthorLink;
    author->setObjectName(QStringLiteral("rentalAuthor"));
    author->setAuthor(rental.authorName, rental.authorId);
    author->setVerifiedKind(rental.verificationBadge);
    author->setVisible(author->isShown());
    column->addWidget(author);
    // The daily rate appears twice on the page: here through rentalRateLine, and among the facts
    // through rentalAmountFact. The two treat decimals differently, so a change of format in one
    // doesn't carry over to the other.
    column->addWidget(selectableTextLabel(rentalRateLine(rental.dailyRentalRate),
                                          bodyStyle(TextSize::kTitle, QFont::Bold, AppColors::color(AppColors::kNavy)),
                                          QStringLiteral("rentalRate")));
    column->addWidget(buildFacts(rental));
    // Only an empty text or none hides the description; blanks show it.
    if (rental.description && !rental.description->isEmpty()) {
        column->addWidget(
            selectableTextLabel(QStringLiteral("Description"),
                                bodyStyle(TextSize::kHeading, QFont::Bold, AppColors::color(AppColors::kInk)),
                                QStringLiteral("rentalDescriptionHeading")));
        column->addWidget(selectableTextLabel(
            *rental.description, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)),
            QStringLiteral("rentalDescription")));
    }
    column->addSpacing(Spacing::kSm);
    column->addWidget(buildActions());
}

// Puts the facts in a grid of two columns, with the values taking the spare width. The rows are
// first gathered as text pairs, so that a single loop decides what is shown and how it looks.
QWidget *RentalDetailContent::buildFacts(const RentalDetailEntity &rental)
{
    auto *facts = new QWidget;
    facts->setObjectName(QStringLiteral("rentalFacts"));
    auto *grid = new QGridLayout(facts);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Spacing::kMd);
    grid->setVerticalSpacing(Spacing::kSm);
    grid->setColumnMinimumWidth(0, kRentalFactLabelWidth);
    grid->setColumnStretch(1, 1);
    // A condition that is missing gets a dash and keeps its row, while one that is present but
    // blank loses it. Pickup has no dash to fall back on, so its row goes when the joined text is
    // blank.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Condition"), rental.condition.value_or(QStringLiteral("—"))},
        {QStringLiteral("Book value"), rentalAmountFact(rental.bookValue)},
        {QStringLiteral("Daily rate"), rentalAmountFact(rental.dailyRentalRate)},
        {QStringLiteral("Pickup"), joinFilledParts({rental.pickupCity, rental.pickupAddress})},
    };
    // Counts the rows really shown, not the entries visited. If the condition is blank, "Book
    // value" lands in grid row 0 and no gap is left above it.
    int line = 0;
    for (const auto &[label, value] : rows) {
        // A row without a value is left out.
        if (value.trimmed().isEmpty())
            continue;
        auto *name =
            selectableTextLabel(label, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                QStringLiteral("rentalFactLabel"));
        name->setFixedWidth(kRentalFactLabelWidth);
        grid->addWidget(name, line, 0, Qt::AlignTop);
        // The value's object name ends in the first word of its label: "Condition" gives
        // rentalFactCondition and "Book value" gives rentalFactBook. Rewording a label can
        // therefore rename the widget, and two labels that start with the same word would share a
        // name.
        grid->addWidget(
            selectableTextLabel(value, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)),
                                QStringLiteral("rentalFact") + label.section(QLatin1Char(' '), 0, 0)),
            line, 1);
        ++line;
    }
    return facts;
}

// Fills the block for the stored choice and wires its buttons. Call it once, from the constructor:
// in the request case it also sets m_request, which setBusy and requestButton rely on.
QWidget *RentalDetailContent::buildActions()
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("rentalActions"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kMd);
    switch (m_actions) {
    // The braces keep the pointers of this case in their own scope; without them the jump to a
    // later case would cross their initialisation, which C++ rejects.
    case RentalDetailActions::owner: {
        column->addWidget(rentalNotice(Glyph::kArchive, QStringLiteral("This is your listing."), AppColors::kGrey,
                                       AppColors::kSlate, QStringLiteral("rentalOwnerNotice")));
        QPushButton *edit =
            rentalActionButton(QStringLiteral("Edit listing"), Glyph::kPencil, false, QStringLiteral("rentalEdit"));
        // The click is connected straight to the signal, so the widget adds no step of its own
        // between the button and the page.
        connect(edit, &QPushButton::clicked, this, &RentalDetailContent::editRequested);
        column->addWidget(edit);
        QPushButton *incoming = rentalActionButton(QStringLiteral("Incoming requests"), Glyph::kInbox, true,
                                                   QStringLiteral("rentalIncoming"));
        connect(incoming, &QPushButton::clicked, this, &RentalDetailContent::incomingRequested);
        column->addWidget(incoming);
        break;
    }
    case RentalDetailActions::pendingRequest:
    case RentalDetailActions::activeRental: {
        // Both states of the renter's own request share the button that leads to their rentals;
        // only the notice above it differs.
        const bool pending = m_actions == RentalDetailActions::pendingRequest;
        column->addWidget(
            pending
                ? rentalNotice(Glyph::kHourglassHalf, QStringLiteral("Your request is awaiting approval."),
                               AppColors::kAmber, AppColors::kOrange, QStringLiteral("rentalPendingNotice"))
                : rentalNotice(Glyph::kCheckCircle, QStringLiteral("Your rental is active."), AppColors::kSuccessGreen,
                               AppColors::kSuccessGreen, QStringLiteral("rentalActiveNotice")));
        QPushButton *mine = rentalActionButton(QStringLiteral("View my rentals"), Glyph::kFileTextOutline, true,
                                               QStringLiteral("rentalViewMine"));
        connect(mine, &QPushButton::clicked, this, &RentalDetailContent::myRentalsRequested);
        column->addWidget(mine);
        break;
    }
    case RentalDetailActions::request:
        // The only case that sets m_request. With the other blocks it stays null, so callers of
        // requestButton must expect null.
        m_request = rentalActionButton(QStringLiteral("Request rental"), Glyph::kHandshake, false,
                                       QStringLiteral("rentalRequest"));
        connect(m_request, &QPushButton::clicked, this, &RentalDetailContent::requestRequested);
        column->addWidget(m_request);
        break;
    }
    return block;
}

// Does nothing for the blocks without a request button, so the page may call it whatever the offer
// shows. The idle text repeats the label given in buildActions; change both together, or the
// button will read differently after its first request.
void RentalDetailContent::setBusy(bool busy)
{
    if (!m_request)
        return;
    m_request->setText(busy ? QStringLiteral("Sending…") : QStringLiteral("Request rental"));
    m_request->setEnabled(!busy);
}

} // namespace kiru

#include "moc_rental_detail_content.cpp"
