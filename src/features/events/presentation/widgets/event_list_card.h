#pragma once

#include <QAbstractButton>
#include <QString>
#include <optional>

#include "features/events/domain/entities/event_entity.h"

namespace kiru {

class EventCardBadges;
class EventCountdown;
class KiruNetworkImage;

// What an event card reads, worked out once per binding.
struct EventCardTexts {
    QString title;
    std::optional<QString> category;
    QString price; // "Free", "ETB 150", "Tickets"
    bool free = false;
    std::optional<QString> dateLine;
    std::optional<QString> place;
    bool online = false;
    std::optional<QString> going; // "12 going"; none at 0

    static EventCardTexts of(const EventEntity &event);
    bool operator==(const EventCardTexts &) const = default;
};

// An event in the events list: the square cover (or the orange stand-in)
// with the category and price badges, the title, the countdown and the
// date, place and attendance rows. The whole card is one button; the grid
// binds recycled cards to other events as the list scrolls.
class EventListCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit EventListCard(QWidget *parent = nullptr);

    void setEvent(const EventEntity &event);
    int eventId() const { return m_eventId; }
    const EventCardTexts &texts() const { return m_texts; }
    EventCountdown *countdown() const { return m_countdown; }

    // The card's height at a width: the square picture and the text block.
    static int heightForCardWidth(int width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChildren();

    int m_eventId = 0;
    EventCardTexts m_texts;
    KiruNetworkImage *m_cover;
    EventCountdown *m_countdown;
    EventCardBadges *m_badges;
    bool m_hasCover = false;
};

} // namespace kiru
