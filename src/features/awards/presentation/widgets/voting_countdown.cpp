/*
 * Shows the time left until voting ends and refreshes it from a periodic timer. Each tick runs
 * recompute, which measures the gap from the clock's present time instead of counting down, so a
 * late tick adds no drift.
 */
#include "features/awards/presentation/widgets/voting_countdown.h"

#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"
#include "core/utils/view_clock.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

constexpr int kVotingTickMs = 1000;
constexpr QRgb kVotingAmberBrown = 0xFF92400E;
constexpr QRgb kVotingPaleAmber = 0xFFFEF3C7;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Units are cut off, not rounded: 191399 seconds give 2 days, 05 hours and 09 minutes, with 59
// seconds dropped. The last minute therefore reads "00h 00m".
QString votingEndsInText(qint64 secondsLeft)
{
    if (secondsLeft <= 0)
        return {};
    const qint64 days = secondsLeft / 86400;
    QString text = QStringLiteral("Voting ends in ");
    if (days > 0)
        text += QString::number(days) + QStringLiteral("d ");
    return text + twoDigits(secondsLeft / 3600 % 24) + QStringLiteral("h ") + twoDigits(secondsLeft / 60 % 60) +
           QLatin1Char('m');
}

VotingCountdown::VotingCountdown(std::optional<QString> endDate, QWidget *parent)
    : QLabel(parent), m_end(communityDateTime(endDate)), m_clock(ViewClock::current())
{
    setObjectName(QStringLiteral("awardVotingCountdown"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    applyTextStyle(this, bodyStyle(14, QFont::Bold, AppColors::color(kVotingAmberBrown)));
    setStyleSheet(QStringLiteral("QLabel#awardVotingCountdown { background: %1; border-radius: 10px; padding: 10px "
                                 "12px; }")
                      .arg(AppColors::color(kVotingPaleAmber).name()));
    m_timer = m_clock->periodicTimer([this] { recompute(); });
    m_timer->start(kVotingTickMs);
    // Fills the label at once; the first tick comes a second later.
    recompute();
}

// Defined here because the header only declares PeriodicTimer, and unique_ptr needs the full type
// to delete it.
VotingCountdown::~VotingCountdown() = default;

void VotingCountdown::recompute()
{
    const qint64 left = m_end ? std::max<qint64>(0, m_clock->now().secsTo(*m_end)) : 0;
    m_secondsLeft = left;
    const QString shown = votingEndsInText(left);
    // The text changes about once a minute, so most ticks skip the update.
    if (shown != text())
        setText(shown);
    // A view without a parent would open as a window of its own.
    if (parentWidget())
        setVisible(left > 0);
}

} // namespace kiru

#include "moc_voting_countdown.cpp"
