#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMargins>
#include <functional>

namespace kiru {

class EventListCard;

// The events of a list as a grid of cards that exist only while in view (a
// row either side): scrolling binds recycled cards to other events, so a
// list of thousands holds a screenful of cards and only their countdowns
// tick. Columns follow the width (cards of at least 260 px, at most four).
class EventCardGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Binder = std::function<void(EventListCard &card, int index)>;

    explicit EventCardGrid(Binder binder, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    void setPadding(const QMargins &padding);
    int columns() const;
    EventListCard *cardAt(int index) const { return m_shown.value(index); }
    QList<EventListCard *> shownCards() const { return m_shown.values(); }
    int cardWidgetCount() const { return int(m_shown.size() + m_spare.size()); }

    static constexpr int kMinCardWidth = 260;
    static constexpr int kMaxColumns = 4;
    static constexpr int kGap = 12;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent *event) override;

private:
    int cardWidth() const;
    int rowHeight() const;
    void updateRange();
    void placeCards();

    Binder m_binder;
    int m_count = 0;
    QMargins m_padding{16, 12, 16, 16};
    QHash<int, EventListCard *> m_shown;
    QList<EventListCard *> m_spare;
};

} // namespace kiru
