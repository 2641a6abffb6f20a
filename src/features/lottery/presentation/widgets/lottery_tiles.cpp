/*
 * Builds the parentless widgets of the lottery screens: draw tiles, ticket tiles, tinted notices
 * and the booking button. Each builder wires up what it makes and hands it back, so the caller
 * gives it a parent or a layout. No state is kept between calls; callbacks live in the connections
 * of the widget they belong to.
 */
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
#include "core/widgets/forms/feature_card.h"
#include "features/community/presentation/frames/programme_page_frame.h"
#include "features/lottery/presentation/widgets/lottery_draw_tile.h"

namespace kiru {

namespace {

constexpr int kNoticeIconSize = 18;

} // namespace

QPushButton *lotteryBookButton(const QString &label, const QString &objectName)
{
    auto *button = new QPushButton(AppIcons::glyphIcon(Glyph::kTicket, 14, Qt::white), label);
    button->setObjectName(objectName);
    // Set before the button is first shown, since Qt does not reapply a style sheet when a dynamic
    // property changes later.
    button->setProperty("kiruVariant", QStringLiteral("primary"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget *lotteryDrawTile(const LotteryDrawEntity &draw, bool busy, std::function<void()> onOpen,
                         std::function<void()> onBook, QPushButton **bookButton)
{
    auto *tile = new LotteryDrawTile(draw, busy);
    // The tile is also the connection's context, so the stored callback goes away with it.
    // `onOpen` must hold a function, as it is called unchecked.
    QObject::connect(tile, &LotteryDrawTile::clicked, tile, [onOpen = std::move(onOpen)] { onOpen(); });
    // Without a button `onBook` is dropped and `*bookButton` is left as it was, so a caller that
    // reads it sets it to null first.
    if (QPushButton *book = tile->bookButton()) {
        QObject::connect(book, &QPushButton::clicked, book, [onBook = std::move(onBook)] { onBook(); });
        if (bookButton)
            *bookButton = book;
    }
    return tile;
}

QString lotteryTicketStatusLine(const LotteryTicketEntity &ticket)
{
    // The choice goes by presence, not content: a draw status that is set but empty still hides
    // the payment status. With no draw status and a payment status of "paid", the line reads "Free
    // entry · paid".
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
    // The id selector keeps the tint and the rounding off the icon and the text, whose names
    // differ, so `objectName` must be a usable style sheet id. The colour is written with its
    // alpha, as the plain RGB form would turn the tint solid.
    notice->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: 12px; }").arg(objectName, tint.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, Spacing::kMd);
    row->setSpacing(Spacing::kSm);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphIcon(glyph, kNoticeIconSize, color).pixmap(kNoticeIconSize, kNoticeIconSize));
    // Top alignment keeps the icon by the first line when the text is taller, and the text's
    // stretch gives it the remaining width.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(programmeLabel(text, bodyStyle(14, QFont::DemiBold, color), objectName + QStringLiteral("Text")), 1);
    return notice;
}

} // namespace kiru
