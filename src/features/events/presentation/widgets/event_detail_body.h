#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include "features/events/domain/entities/event_entity.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kiru {

class EventCountdown;

// One event on its page: the picture with its category, the title, the
// countdown box, the chips (date, place, price, registrations), the
// description and the attendance section, which the page updates from its
// state holder.
class EventDetailBody : public QWidget {
    Q_OBJECT
public:
    explicit EventDetailBody(const EventEntity &event, QWidget *parent = nullptr);

    int eventId() const { return m_event.eventId; }
    const EventEntity &shownEvent() const { return m_event; }
    // The texts of the chips, in order.
    QStringList chipTexts() const { return m_chipTexts; }
    EventCountdown *countdown() const { return m_countdown; }
    // Rebuilds the attendance section: ended (at `now`), registered with
    // "Cancel attendance", or "Attend event"; busy while an action runs.
    void setAttendance(bool busy, const QDateTime &now);
    // What the attendance section says or offers now.
    QString attendanceText() const;
    QPushButton *attendanceButton() const { return m_attendButton; }

Q_SIGNALS:
    void attendRequested(const QString &action);

private:
    QWidget *buildChips();
    QWidget *chip(char16_t glyph, const QString &text, const QColor &color);

    EventEntity m_event;
    QStringList m_chipTexts;
    EventCountdown *m_countdown = nullptr;
    QWidget *m_countdownBox = nullptr;
    QVBoxLayout *m_attendance = nullptr;
    QWidget *m_attendanceView = nullptr;
    QLabel *m_attendanceLabel = nullptr;
    QPushButton *m_attendButton = nullptr;
};

} // namespace kiru
