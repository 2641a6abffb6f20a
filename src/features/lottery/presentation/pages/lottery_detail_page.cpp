/*
 * Shows one draw: cover, title, author, facts and, at the end, either a notice or the booking
 * button. The constructor stores the draw, the busy flag and the callback, then builds the whole
 * body once through buildBody and buildAction; nothing here rebuilds it, so the page keeps showing
 * the values it was opened with. Pressing the button closes the page and then runs the callback,
 * which leaves the booking itself to whoever opened the page.
 */
#include "features/lottery/presentation/pages/lottery_detail_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/app_router.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/community/presentation/frames/community_detail_frame.h"
#include "features/community/presentation/frames/programme_page_frame.h"
#include "features/lottery/presentation/widgets/lottery_tiles.h"

namespace kiru {

namespace {

constexpr int kCoverMaxWidth = 260;
constexpr int kLabelColumn = 128;
constexpr int kDetailWidth = 720;
constexpr int kBookButtonHeight = 48;

QWidget *freeEntryPill()
{
    auto *pill = new QWidget;
    pill->setObjectName(QStringLiteral("lotteryDetailFreeEntry"));
    pill->setAttribute(Qt::WA_StyledBackground);
    const QColor green = AppColors::color(AppColors::kSuccessGreen);
    QColor tint = green;
    tint.setAlphaF(0.12F);
    // HexArgb keeps the 12 percent alpha; the default colour name has no alpha and would give a
    // solid green. The selector names this one widget, so the labels inside do not take over the
    // background and the rounding.
    pill->setStyleSheet(QStringLiteral("#lotteryDetailFreeEntry { background: %1; border-radius: 14px; }")
                            .arg(tint.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(Spacing::kMd, Spacing::kXs, Spacing::kMd, Spacing::kXs);
    row->setSpacing(Spacing::kXs);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphIcon(Glyph::kGift, 14, green).pixmap(14, 14));
    row->addWidget(icon);
    row->addWidget(programmeLabel(QStringLiteral("Free entry"), bodyStyle(13, QFont::DemiBold, green),
                                  QStringLiteral("lotteryDetailFreeEntryText")));
    return pill;
}

void addFactRow(QGridLayout *grid, const QString &label, const QString &value, const QString &objectName)
{
    // Appends below the rows the grid already counts, so the order of the calls is the order on
    // the page. A new QGridLayout counts one row from the start, which puts the first fact on row
    // 1.
    const int row = grid->rowCount();
    QLabel *name = programmeLabel(label, bodyStyle(13, QFont::Normal, AppColors::color(AppColors::kSlate)), QString());
    // The same fixed width for every label lines the values up in the second column, whatever the
    // label's length.
    name->setFixedWidth(kLabelColumn);
    grid->addWidget(name, row, 0, Qt::AlignTop);
    grid->addWidget(programmeLabel(value, bodyStyle(14, QFont::DemiBold), objectName), row, 1);
}

QWidget *factRows(const LotteryDrawEntity &draw)
{
    auto *facts = new QWidget;
    facts->setObjectName(QStringLiteral("lotteryDetailFacts"));
    auto *grid = new QGridLayout(facts);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Spacing::kSm);
    grid->setVerticalSpacing(Spacing::kSm);
    // The value column takes all the spare width, since the labels are fixed.
    grid->setColumnStretch(1, 1);
    addFactRow(grid, QStringLiteral("Draw"), draw.drawName, QStringLiteral("lotteryFactDraw"));
    addFactRow(grid, QStringLiteral("Status"), draw.statusLabel(), QStringLiteral("lotteryFactStatus"));
    // hasWinner is true only when the name has a value, which is what makes the dereference valid.
    if (draw.isDrawn() && draw.hasWinner())
        addFactRow(grid, QStringLiteral("Winner"), draw.winnerName->trimmed(), QStringLiteral("lotteryFactWinner"));
    const QString winningTicket = draw.winnerTicketNumber.value_or(QString()).trimmed();
    // Checked apart from the winner's name: a drawn draw may show a winning ticket without a name,
    // or the reverse.
    if (draw.isDrawn() && !winningTicket.isEmpty())
        addFactRow(grid, QStringLiteral("Winning ticket"), winningTicket, QStringLiteral("lotteryFactWinningTicket"));
    addFactRow(grid, QStringLiteral("Closes"), draw.endDate, QStringLiteral("lotteryFactCloses"));
    // A count of 0 gets its row, while a count that was not sent gets none.
    if (draw.totalTickets)
        addFactRow(grid, QStringLiteral("Tickets booked"), QString::number(*draw.totalTickets),
                   QStringLiteral("lotteryFactTickets"));
    return facts;
}

} // namespace

LotteryDetailPage::LotteryDetailPage(LotteryDrawEntity draw, bool busy, std::function<void()> onBook, QWidget *parent)
    : QWidget(parent), m_draw(std::move(draw)), m_busy(busy), m_onBook(std::move(onBook)),
      m_appBar(new KiruAppBar(QStringLiteral("Book draw")))
{
    setObjectName(QStringLiteral("lotteryDetailPage"));
    paintCommunityDetailBackground(this);
    m_appBar->setTitleStyle(playfairAppBarTitle());
    const QMargins insets = shellScrollInsets(ViewInsets::of(this), Spacing::kXl, Spacing::kMd, Spacing::kSm);
    stackCommunityDetailPage(this, m_appBar,
                             communityDetailScroll(buildBody(), insets, kDetailWidth, QStringLiteral("lotteryDetail")));
}

QWidget *LotteryDetailPage::buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);

    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("lotteryDetailCover"));
    cover->setCoverWidth(kCoverMaxWidth);
    cover->setRadius(12);
    cover->setBackground(AppColors::color(AppColors::kHairline));
    cover->setPlaceholderSize(64);
    // Works out to 260 * 7 / 5 = 364 high. The multiplication has to come first, because 7 / 5 in
    // integers is 1 and would make the cover square.
    cover->setFixedSize(kCoverMaxWidth, kCoverMaxWidth * 7 / 5);
    cover->setUrl(m_draw.coverImageUrl.value_or(QString()));
    column->addWidget(cover, 0, Qt::AlignHCenter);
    // The layout already puts kSm between two neighbouring widgets, so the spacer adds only the
    // rest and the gap comes to 18. The other spacers subtract kSm for the same reason.
    column->addSpacing(18 - Spacing::kSm);

    // A blank prize title gives way to the draw's name, so " " with the name "Spring draw" shows
    // "Spring draw".
    const QString title = m_draw.prizeTitle.trimmed().isEmpty() ? m_draw.drawName : m_draw.prizeTitle;
    column->addWidget(programmeLabel(title, playfairTitle(24, AppColors::color(AppColors::kNavy)),
                                     QStringLiteral("lotteryDetailTitle")));
    if (!m_draw.authorName.value_or(QString()).isEmpty()) {
        auto *author = new AuthorLink;
        author->setObjectName(QStringLiteral("lotteryDetailAuthor"));
        author->setAuthor(m_draw.authorName);
        column->addWidget(author, 0, Qt::AlignLeft);
    }
    if (m_draw.isOpen())
        column->addWidget(freeEntryPill(), 0, Qt::AlignLeft);
    column->addWidget(factRows(m_draw));
    column->addSpacing(Spacing::k2xl - Spacing::kSm);
    column->addWidget(buildAction());
    column->addSpacing(Spacing::kLg - Spacing::kSm);
    column->addWidget(programmeLabel(QStringLiteral("Winners are drawn at random once the draw closes. Entry is always "
                                                    "free and no purchase can improve your chances."),
                                     bodyStyle(12, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                     QStringLiteral("lotteryDetailNote")));
    // Takes up the height left over, so the content stays at the top of a tall window.
    column->addStretch();
    return body;
}

// The first case that fits decides, so the order matters: a user with a ticket sees the entered
// notice even when the draw is over. Only an open draw without a ticket of the user gets past all
// the notices to the button, and only then is m_book set.
QWidget *LotteryDetailPage::buildAction()
{
    const QColor slate = AppColors::color(AppColors::kSlate);
    if (m_draw.userTicketId) {
        // The ticket's id alone proves the entry; the number may be missing, and the text then
        // does without it.
        const QString text = m_draw.userTicketNumber ? QStringLiteral("You are entered — ticket ") +
                                                           *m_draw.userTicketNumber + QStringLiteral(".")
                                                     : QStringLiteral("You are entered in this draw.");
        return lotteryNotice(Glyph::kTicket, text, AppColors::color(AppColors::kSuccessGreen),
                             QStringLiteral("lotteryNoticeEntered"));
    }
    if (m_draw.isDrawn()) {
        const QString text = m_draw.hasWinner() ? m_draw.winnerName->trimmed() + QStringLiteral(" won this draw.")
                                                : QStringLiteral("This draw has closed and the winner has been drawn.");
        return lotteryNotice(Glyph::kTrophy, text, AppColors::color(AppColors::kOrange),
                             QStringLiteral("lotteryNoticeDrawn"));
    }
    if (m_draw.isUpcoming())
        return lotteryNotice(Glyph::kHourglassHalf, QStringLiteral("This draw has not opened yet. Check back soon."),
                             slate, QStringLiteral("lotteryNoticeUpcoming"));
    // Also catches a missing status and words the entity does not know, so booking is offered for
    // "active" only.
    if (!m_draw.isOpen())
        return lotteryNotice(Glyph::kLock, QStringLiteral("This draw is closed."), slate,
                             QStringLiteral("lotteryNoticeClosed"));
    m_book = lotteryBookButton(m_busy ? QStringLiteral("Booking…") : QStringLiteral("Book free ticket"),
                               QStringLiteral("lotteryDetailBook"));
    m_book->setMinimumHeight(kBookButtonHeight);
    // While a booking runs the button stays visible but disabled under its "Booking…" text. The
    // flag is read once, so the button does not come back to life on this page.
    m_book->setEnabled(!m_busy);
    connect(m_book, &QPushButton::clicked, this, &LotteryDetailPage::book);
    return m_book;
}

void LotteryDetailPage::book()
{
    // The page goes first: the outcome shows on the lottery page.
    const std::function<void()> onBook = m_onBook;
    // Leaving the page may delete it, so no member may be used from here on; that is why the
    // callback was copied to a local first. Without a callback the button just closes the page.
    appPop(this);
    if (onBook)
        onBook();
}

void LotteryDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Asked on showing and not in the constructor, when the page cannot yet be on the router's
    // stack. Without a router the back button stays hidden.
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_lottery_detail_page.cpp"
