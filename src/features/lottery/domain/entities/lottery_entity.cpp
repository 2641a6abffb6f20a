/*
 * Derives what a draw allows from its status text. The three state checks compare the normalised
 * form, so " Active " counts as open, and a missing or unknown status is neither open, upcoming
 * nor drawn.
 */
#include "features/lottery/domain/entities/lottery_entity.h"

namespace kiru {

QString LotteryDrawEntity::normalizedStatus() const
{
    return status ? status->trimmed().toLower() : QString();
}

bool LotteryDrawEntity::isOpen() const
{
    return normalizedStatus() == QLatin1String("active");
}

bool LotteryDrawEntity::isUpcoming() const
{
    return normalizedStatus() == QLatin1String("upcoming");
}

bool LotteryDrawEntity::isDrawn() const
{
    const QString s = normalizedStatus();
    return s == QLatin1String("drawn") || s == QLatin1String("completed");
}

bool LotteryDrawEntity::hasWinner() const
{
    // A blank name counts as no winner, so a true result also means winnerName holds a value.
    return !winnerName.value_or(QString()).trimmed().isEmpty();
}

QString LotteryDrawEntity::statusLabel() const
{
    if (isDrawn())
        return QStringLiteral("Winner drawn");
    if (isUpcoming())
        return QStringLiteral("Opening soon");
    if (isOpen())
        return QStringLiteral("Open for entries");
    // An unknown status such as " Cancelled " is shown as it came, not normalised.
    return status.value_or(QString());
}

} // namespace kiru
