#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "features/lottery/domain/entities/lottery_entity.h"

class QLabel;
class QPushButton;
class QWidget;

namespace kiru {

// A draw in the lottery list: cover, names, status, end, tickets booked,
// the winner of a drawn draw, and either "Book free ticket" (an open draw
// the user holds no ticket for; disabled while `busy`) or "Your ticket: ".
// A tap opens the draw; `bookButton` receives the button when there is one.
QWidget *lotteryDrawTile(const LotteryDrawEntity &draw, bool busy, std::function<void()> onOpen,
                         std::function<void()> onBook, QPushButton **bookButton = nullptr);

// One of the user's tickets, without a tap action.
QWidget *lotteryTicketTile(const LotteryTicketEntity &ticket);

// The line under a ticket's draw: "Free entry · " and the draw's status, else
// the payment status, else nothing.
QString lotteryTicketStatusLine(const LotteryTicketEntity &ticket);

// A tinted, rounded notice with an icon and a text in `color`.
QWidget *lotteryNotice(char16_t glyph, const QString &text, const QColor &color, const QString &objectName);

// The filled "Book free ticket" button with its ticket icon.
QPushButton *lotteryBookButton(const QString &label, const QString &objectName);

} // namespace kiru
