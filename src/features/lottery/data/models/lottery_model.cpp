/*
 * Maps the JSON objects of the lottery endpoint to draw and ticket entities, field by field.
 * Neither parser rejects an object: optional fields stay empty when nothing usable was sent, and
 * the others take a fallback.
 */
#include "features/lottery/data/models/lottery_model.h"

#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

// Shared by both parsers, so draws and tickets look for the prize under the same two keys.
QJsonValue prizeValue(const QJsonObject &object)
{
    return communityValueOf(object, QLatin1String("prize_title"), QLatin1String("prize_book_title"));
}

} // namespace

LotteryDrawEntity parseLotteryDraw(const QJsonObject &object)
{
    LotteryDrawEntity draw;
    draw.drawId = asIntOr(object.value(QLatin1String("draw_id")));
    // The entity's own initial value is passed as the fallback, so the defaults "Draw" and "Book"
    // are written in one place only.
    draw.drawName = communityTextOr(object.value(QLatin1String("draw_name")), draw.drawName);
    draw.prizeTitle = communityTextOr(prizeValue(object), draw.prizeTitle);
    draw.authorName = asTextOrNull(object.value(QLatin1String("author_name")));
    draw.coverImageUrl =
        communityMediaUrl(communityValueOf(object, QLatin1String("cover_image_url"), QLatin1String("cover_image")));
    draw.ticketPrice = asDoubleOr(object.value(QLatin1String("ticket_price")));
    // Has to follow the price: read earlier, ticketPrice would still be the initial 0.0 and every
    // draw would come out free.
    draw.isFree = communityIsTruthy(object.value(QLatin1String("is_free"))) || draw.ticketPrice <= 0;
    draw.status = asTextOrNull(object.value(QLatin1String("status")));
    draw.endDate =
        communityTextOr(communityValueOf(object, QLatin1String("end_date"), QLatin1String("draw_date")), QString());
    draw.createdAt = asTextOrNull(object.value(QLatin1String("created_at")));
    draw.totalTickets = asInt(object.value(QLatin1String("total_tickets")));
    // Must stay empty without a ticket, not become 0, because the detail page takes any value here
    // as an entry in the draw.
    draw.userTicketId = asInt(object.value(QLatin1String("user_ticket_id")));
    draw.userTicketNumber = asTextOrNull(object.value(QLatin1String("user_ticket_number")));
    draw.winnerName = asTextOrNull(object.value(QLatin1String("winner_name")));
    draw.winnerTicketNumber = asTextOrNull(object.value(QLatin1String("winner_ticket_number")));
    return draw;
}

LotteryTicketEntity parseLotteryTicket(const QJsonObject &object)
{
    LotteryTicketEntity ticket;
    ticket.ticketNumber = asTextOrNull(object.value(QLatin1String("ticket_number")));
    ticket.drawName = asTextOrNull(object.value(QLatin1String("draw_name")));
    // A ticket without a prize keeps an empty title, where a draw would say "Book".
    ticket.prizeTitle = communityTextOr(prizeValue(object), QString());
    // amount_paid counts only when ticket_price gives no number: a ticket_price of 0 with an
    // amount_paid of 5 stays 0.
    ticket.ticketPrice = asDouble(object.value(QLatin1String("ticket_price")))
                             .value_or(asDoubleOr(object.value(QLatin1String("amount_paid"))));
    ticket.drawStatus = asTextOrNull(object.value(QLatin1String("draw_status")));
    ticket.paymentStatus = asTextOrNull(object.value(QLatin1String("payment_status")));
    return ticket;
}

} // namespace kiru
