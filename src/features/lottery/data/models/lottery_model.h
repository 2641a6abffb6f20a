#pragma once

#include <QJsonObject>

#include "features/lottery/domain/entities/lottery_entity.h"

namespace kiru {

// A draw of the lottery endpoint: the prize reads `prize_title`, else
// `prize_book_title`; a draw is free when `is_free` is set (true or 1) or
// its price is 0 or less.
LotteryDrawEntity parseLotteryDraw(const QJsonObject &object);

// A ticket of `my_tickets`: the price reads `ticket_price`, else `amount_paid`.
LotteryTicketEntity parseLotteryTicket(const QJsonObject &object);

} // namespace kiru
