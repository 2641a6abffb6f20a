#pragma once

#include <QDateTime>
#include <QLabel>
#include <memory>
#include <optional>

namespace kiru {

class PeriodicTimer;
class ViewClock;

// "Voting ends in 2d 05h 09m" for a time left (days only when there are
// any; seconds are never shown); empty for no time left.
QString votingEndsInText(qint64 secondsLeft);

// The time left until an award's voting ends, as a pale amber box that is
// worked out again every second from the view clock. Hidden when the end
// date is missing, cannot be read or has passed; the award is not read
// again when it passes. Built inside its parent.
class VotingCountdown : public QLabel {
    Q_OBJECT
public:
    explicit VotingCountdown(std::optional<QString> endDate, QWidget *parent = nullptr);
    ~VotingCountdown() override;

    qint64 secondsLeft() const { return m_secondsLeft; }

private:
    void recompute();

    std::optional<QDateTime> m_end;
    qint64 m_secondsLeft = 0;
    std::shared_ptr<ViewClock> m_clock;
    std::unique_ptr<PeriodicTimer> m_timer;
};

} // namespace kiru
