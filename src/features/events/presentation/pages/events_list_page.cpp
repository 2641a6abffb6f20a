/*
 * Shows the events in two tabs with search, filters and sorting done on the page. State changes,
 * tab switches and filter changes all lead to render(), which takes the open tab's list from the
 * bloc, works out which rows pass the filter and shows a loading, failure, empty or grid body.
 * m_visible holds positions in m_rowsOf, so the two must be updated together.
 */
#include "features/events/presentation/pages/events_list_page.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/community/presentation/frames/programme_page_frame.h"
#include "features/events/presentation/states/events_bloc.h"
#include "features/events/presentation/widgets/event_card_grid.h"
#include "features/events/presentation/widgets/event_list_card.h"
#include "features/events/presentation/widgets/event_texts.h"

namespace kiru {

namespace {

QTabBar *eventsTabBar()
{
    return programmeTabBar({QStringLiteral("Upcoming"), QStringLiteral("All")}, QStringLiteral("eventsTabs"),
                           QStringLiteral("Events"));
}

// The tabs on a navy strip, as the app bar above them.
QWidget *eventsTabStrip(QTabBar *tabs)
{
    return programmeTabStrip(tabs, QStringLiteral("eventsTabStrip"));
}

FilterableListOptions eventsListOptions(QWidget *page, QWidget *tabStrip)
{
    FilterableListOptions options;
    options.title = QStringLiteral("Events");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search events...");
    options.fields.price = true;
    options.fields.priceLabel = QStringLiteral("Ticket price (ETB)");
    options.fields.city = true;
    options.fields.cityDropdown = true;
    options.fields.freeOnly = true;
    options.fields.onlineOnly = true;
    options.fields.sort = true;
    options.fields.priceSort = true;
    options.createLabel = QStringLiteral("Add event");
    options.createIcon = Glyph::kCalendarCheck;
    options.onCreate = [page] { openAuthedRoute(page, QStringLiteral("/events/create")); };
    options.underAppBar = tabStrip;
    return options;
}

} // namespace

// m_tabs must be initialised before m_scaffold, whose options wrap it in the strip. The order of
// the members in the header decides this, not the order written here.
EventsListPage::EventsListPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<EventsBloc>()), m_tabs(eventsTabBar()),
      m_scaffold(new FilterableListScaffold(eventsListOptions(this, eventsTabStrip(m_tabs)))),
      m_status(new StatusBody(LoadingVariant::events, [this] { m_bloc->add(EventsLoadRequested{}); }))
{
    setObjectName(QStringLiteral("eventsListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, &EventsListPage::render);
    connect(m_tabs, &QTabBar::currentChanged, this, &EventsListPage::render);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    // The key works wherever the focus is in the window, for instance in the search field.
    reloadKey->setContext(Qt::WindowShortcut);
    connect(reloadKey, &QShortcut::activated, this, &EventsListPage::reload);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &EventsListPage::render);
    m_bloc->add(EventsLoadRequested{});
    // Called directly as well, so the body matches the bloc's present state without waiting for a
    // stateChanged signal.
    render();
}

EventsListPage::~EventsListPage()
{
    // The bloc is held by a shared pointer, so dropping the page's share need not end it; it is
    // closed explicitly.
    m_bloc->close();
}

void EventsListPage::reload()
{
    if (isVisible())
        m_bloc->add(EventsRefreshRequested{});
}

void EventsListPage::refreshQuietly()
{
    m_bloc->add(EventsRefreshRequested{.quiet = true});
}

// Refers to a list inside the bloc's state, so a caller that needs it beyond the next state change
// must copy it, as render() does.
const QList<EventEntity> &EventsListPage::tabEvents() const
{
    return m_tabs->currentIndex() == 1 ? m_bloc->state().all : m_bloc->state().upcoming;
}

QList<EventEntity> EventsListPage::visibleEvents() const
{
    QList<EventEntity> events;
    // With m_visible holding 4 and 1, the result is the fifth event of the tab followed by the
    // second.
    for (const int index : m_visible)
        events.append(m_rowsOf.at(index));
    return events;
}

void EventsListPage::render()
{
    const EventsState &state = m_bloc->state();
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case EventsStatus::initial:
    case EventsStatus::loading:
        m_status->showLoading();
        return;
    case EventsStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load events")));
        return;
    case EventsStatus::success:
        break;
    }
    const QList<EventEntity> &events = tabEvents();
    // Assigning a QList shares its data, so a list still shared with m_rowsOf is the one already
    // read. A new load or another tab brings different data and has the facts rebuilt; a changed
    // filter alone reuses them.
    if (!m_rowsOf.isSharedWith(events) || m_rowsOf.size() != events.size()) {
        m_rowsOf = events;
        m_rows = eventRowFacts(events);
    }
    m_visible = visibleListRows(m_rows, m_scaffold->filter());
    // Checked before the filtered rows, so that a tab without events is not blamed on the filters.
    if (events.isEmpty()) {
        m_status->showEmpty(m_tabs->currentIndex() == 1 ? QStringLiteral("No events found")
                                                        : QStringLiteral("No upcoming events"),
                            Glyph::kCalendar);
        return;
    }
    if (m_visible.isEmpty()) {
        m_status->showEmpty(QStringLiteral("No events match your filters"), Glyph::kFilter);
        return;
    }
    showGrid();
}

void EventsListPage::showGrid()
{
    // An existing grid is kept while it is the body on show. After a loading, failure or empty
    // body a new one is built.
    if (m_status->status() != BodyStatus::content || !m_grid) {
        auto *grid = new EventCardGrid([this](EventListCard &card, int index) {
            // Two lookups: the grid's index picks a position in m_visible, and that picks the
            // event. With m_visible holding 2 and 5, index 1 shows the event at position 5.
            card.setEvent(m_rowsOf.at(m_visible.at(index)));
            // A card may be bound again to another index; without this, one click would open a
            // page for each earlier binding.
            card.disconnect(this);
            connect(&card, &EventListCard::clicked, this,
                    [this, &card] { appPush(this, QStringLiteral("/events/") + QString::number(card.eventId())); });
        });
        grid->setPadding(QMargins(16, 12, 16, shellScrollBottomPadding(ViewInsets::of(this))));
        m_grid = grid;
        m_status->showContent(grid);
    }
    // Needed for a kept grid too, since the filter may have changed the number of rows.
    m_grid->setCount(int(m_visible.size()));
}

void EventsListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Looked up on each showing, as whether there is a page to go back to can differ between them.
    // Without a router the back button stays hidden.
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_events_list_page.cpp"
