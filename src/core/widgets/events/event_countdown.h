#pragma once

#include <QDateTime>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/widgets/frame_ticker.h"

namespace kiru {

class PeriodicTimer;
class ViewClock;

// Where an event stands in time, from its start and end as the web service
// sent them: before the start "Starts in" with the days, hours, minutes and
// seconds left, ticking every second; while it runs a green "Happening Now"
// chip with a pulsing dot; nothing (zero size) without a start, after the
// event, and once started when it has no end. On cards (`inCard`) the live
// chip spans the width and both looks keep 2 px below; `onDark` switches to
// the colours for a dark ground.
class EventCountdown : public QWidget {
    Q_OBJECT
public:
    enum class Mode { hidden, starts, live };

    EventCountdown(const std::optional<QString> &startsAt, const std::optional<QString> &endsAt, bool inCard,
                   bool onDark, QWidget *parent = nullptr);
    ~EventCountdown() override;

    // New texts are worked out at once; the same texts change nothing.
    void setTimes(const std::optional<QString> &startsAt, const std::optional<QString> &endsAt);
    void setLook(bool inCard, bool onDark);

    Mode mode() const { return m_mode; }
    qint64 remainingSeconds() const { return m_remainingSeconds; }
    // What the user reads: "Starts in 1d 02h 03m 04s", "Happening Now", or
    // empty when hidden.
    QString shownText() const;
    // "1d 02h 03m 04s": days only when there are any, the rest two digits.
    static QString remainingText(qint64 seconds);
    // Whether the one-second timer runs (only while shown).
    bool isTicking() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Unit {
        QString number;
        QString letter;
    };
    QList<Unit> units() const;
    // The boxes of the "Starts in" label and of each unit at a width; the
    // height they take is returned.
    qreal layoutStarts(qreal width, QRectF *label, QList<QRectF> *unitBoxes) const;
    void recompute();
    void updatePulse();

    std::optional<QString> m_startsAt;
    std::optional<QString> m_endsAt;
    bool m_inCard;
    bool m_onDark;
    Mode m_mode = Mode::hidden;
    qint64 m_remainingSeconds = 0;
    std::shared_ptr<ViewClock> m_clock;
    std::unique_ptr<PeriodicTimer> m_timer;
    FrameSubscription m_pulse;
};

} // namespace kiru
