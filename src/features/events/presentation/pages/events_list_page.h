#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/filters/list_visible_rows.h"
#include "features/events/presentation/states/events_state.h"
#include "features/events/presentation/widgets/event_card_grid.h"

class QShowEvent;
class QTabBar;

namespace kiru {

class EventsBloc;
class FilterableListScaffold;
class StatusBody;

// The community events: "Upcoming" and "All" tabs over the loaded lists,
// searched, filtered and sorted on the page; "Add event" behind sign-in. A
// card opens its event; F5 reloads; shown again after a page it opened
// changed something, it loads again quietly. Open to guests.
class EventsListPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit EventsListPage(QWidget *parent = nullptr);
    ~EventsListPage() override;

    EventsBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    QTabBar *tabs() const { return m_tabs; }
    EventCardGrid *grid() const { return m_grid; }
    // The events the open tab shows now, in order.
    QList<EventEntity> visibleEvents() const;
    void refreshQuietly() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reload();
    const QList<EventEntity> &tabEvents() const;
    void showGrid();

    std::shared_ptr<EventsBloc> m_bloc;
    QTabBar *m_tabs;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    QPointer<EventCardGrid> m_grid;
    // Read once per load and tab, so a keystroke only matches.
    QList<EventEntity> m_rowsOf;
    QList<ListRowFacts> m_rows;
    QList<int> m_visible;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
