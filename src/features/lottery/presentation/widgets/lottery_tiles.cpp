#include "features/lottery/presentation/widgets/lottery_tiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/utils/media_url.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/book_cover_image.h"
#include "features/community/presentation/frames/programme_page_frame.h"

namespace kiru {

namespace {

constexpr int kDrawCoverWidth = 72;
constexpr qreal kDrawCoverRadius = 8;
constexpr int kNoticeIconSize = 18;

QWidget *drawCover(const LotteryDrawEntity &draw)
{
    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("lotteryDrawCover"));
    cover->setCoverWidth(kDrawCoverWidth);
    cover->setRadius(kDrawCoverRadius);
    cover->setBackground(AppColors::color(AppColors::kHairline));
    cover->setPlaceholderSize(24);
    cover->setFixedSize(kDrawCoverWidth, kDrawCoverWidth * 7 / 5);
    cover->setUrl(resolveMediaUrl(draw.coverImageUrl.value_or(QString())));
    return cover;
}

QWidget *winnerLine(const LotteryDrawEntity &draw)
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("lotteryDrawWinner"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kXs);
    auto *icon = new QLabel;
    const QColor amber = AppColors::color(AppColors::kOrange);
    icon->setPixmap(AppIcons::glyphIcon(Glyph::kTrophy, 14, amber).pixmap(14, 14));
    row->addWidget(icon);
    row->addWidget(programmeLabel(QStringLiteral("Winner: ") + draw.winnerName.value_or(QString()).trimmed(),
                                  bodyStyle(13, QFont::Bold), QStringLiteral("lotteryDrawWinnerText")),
                   1);
    return line;
}

} // namespace

QPushButton *lotteryBookButton(const QString &label, const QString &objectName)
{
    auto *button = new QPushButton(AppIcons::glyphIcon(Glyph::kTicket, 14, Qt::white), label);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", QStringLiteral("primary"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget *lotteryDrawTile(const LotteryDrawEntity &draw, bool busy, std::function<void()> onOpen,
                         std::function<void()> onBook, QPushButton **bookButton)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kMd);
    row->addWidget(drawCover(draw), 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    const QColor grey = AppColors::color(AppColors::kSlate);
    texts->addWidget(programmeLabel(draw.drawName, playfairTitle(16, AppColors::color(AppColors::kNavy)),
                                    QStringLiteral("lotteryDrawName")));
    texts->addWidget(
        programmeLabel(draw.prizeTitle, bodyStyle(14, QFont::DemiBold), QStringLiteral("lotteryDrawPrize")));
    if (!draw.authorName.value_or(QString()).isEmpty())
        texts->addWidget(programmeLabel(*draw.authorName, bodyStyle(13), QStringLiteral("lotteryDrawAuthor")));
    if (draw.isOpen())
        texts->addWidget(programmeLabel(QStringLiteral("Free entry"),
                                        bodyStyle(12, QFont::DemiBold, AppColors::color(AppColors::kSuccessGreen)),
                                        QStringLiteral("lotteryDrawStatus")));
    else
        texts->addWidget(programmeLabel(draw.statusLabel(), bodyStyle(12, QFont::Normal, grey),
                                        QStringLiteral("lotteryDrawStatus")));
    if (!draw.endDate.isEmpty())
        texts->addWidget(programmeLabel(QStringLiteral("Ends ") + draw.endDate, bodyStyle(12, QFont::Normal, grey),
                                        QStringLiteral("lotteryDrawEnds")));
    if (draw.totalTickets)
        texts->addWidget(programmeLabel(QString::number(*draw.totalTickets) + QStringLiteral(" tickets booked"),
                                        bodyStyle(12, QFont::Normal, grey), QStringLiteral("lotteryDrawTickets")));
    if (draw.isDrawn() && draw.hasWinner())
        texts->addWidget(winnerLine(draw));
    if (draw.userTicketId) {
        texts->addWidget(programmeLabel(QStringLiteral("Your ticket: ") + draw.userTicketNumber.value_or(QString()),
                                        bodyStyle(13, QFont::DemiBold, AppColors::color(AppColors::kNavy)),
                                        QStringLiteral("lotteryDrawYourTicket")));
    } else if (draw.isOpen()) {
        QPushButton *book = lotteryBookButton(QStringLiteral("Book free ticket"), QStringLiteral("lotteryDrawBook"));
        book->setEnabled(!busy);
        QObject::connect(book, &QPushButton::clicked, book, [onBook] { onBook(); });
        texts->addWidget(book, 0, Qt::AlignRight);
        if (bookButton)
            *bookButton = book;
    }
    texts->addStretch();
    row->addLayout(texts, 1);

    QWidget *card = featureCard(content, std::move(onOpen));
    card->setObjectName(QStringLiteral("lotteryDrawTile"));
    card->setAccessibleName(draw.drawName);
    return card;
}

QString lotteryTicketStatusLine(const LotteryTicketEntity &ticket)
{
    return QStringLiteral("Free entry · ") + ticket.drawStatus.value_or(ticket.paymentStatus.value_or(QString()));
}

QWidget *lotteryTicketTile(const LotteryTicketEntity &ticket)
{
    auto *content = new QWidget;
    auto *texts = new QVBoxLayout(content);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::k2xs);
    texts->addWidget(programmeLabel(ticket.ticketNumber.value_or(QString()),
                                    playfairTitle(16, AppColors::color(AppColors::kNavy)),
                                    QStringLiteral("lotteryTicketNumber")));
    texts->addWidget(programmeLabel(ticket.drawName.value_or(QString()) + QStringLiteral(" · ") + ticket.prizeTitle,
                                    bodyStyle(13), QStringLiteral("lotteryTicketDraw")));
    texts->addWidget(programmeLabel(lotteryTicketStatusLine(ticket),
                                    bodyStyle(12, QFont::Normal, AppColors::color(AppColors::kSlate)),
                                    QStringLiteral("lotteryTicketStatus")));
    QWidget *card = featureCard(content);
    card->setObjectName(QStringLiteral("lotteryTicketTile"));
    return card;
}

QWidget *lotteryNotice(char16_t glyph, const QString &text, const QColor &color, const QString &objectName)
{
    auto *notice = new QWidget;
    notice->setObjectName(objectName);
    notice->setAttribute(Qt::WA_StyledBackground);
    QColor tint = color;
    tint.setAlphaF(0.12F);
    notice->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: 12px; }").arg(objectName, tint.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, Spacing::kMd);
    row->setSpacing(Spacing::kSm);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphIcon(glyph, kNoticeIconSize, color).pixmap(kNoticeIconSize, kNoticeIconSize));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(programmeLabel(text, bodyStyle(14, QFont::DemiBold, color), objectName + QStringLiteral("Text")), 1);
    return notice;
}

} // namespace kiru
