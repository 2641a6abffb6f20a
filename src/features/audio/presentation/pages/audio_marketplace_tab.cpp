/*
 * Loads the audio books through a bloc and shows them as a grid of cards, narrowed and ordered by
 * the filter of the surrounding scaffold. State changes and filter changes both end in render(),
 * which picks the loading, failure, empty or grid body. Filtering works on the books already in
 * memory and sends no request. Three members must stay in step: the loaded books, the row index
 * built from them, and the list of rows on show, which tells render() when the present grid can
 * stay.
 */
#include "features/audio/presentation/pages/audio_marketplace_tab.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/audio/presentation/states/audio_list_bloc.h"

namespace kiru {

namespace {

constexpr int kCreateIconSize = 18;

FilterableListOptions audioMarketplaceOptions(QWidget *tab, bool createInHostRow)
{
    // The tab sits inside a page that has its own bar, hence the embedded scaffold. The create
    // button is added only when the host has none, so it never appears twice.
    FilterableListOptions options;
    options.title = QStringLiteral("Audio books");
    options.fields.category = true;
    options.fields.sort = true;
    options.searchHint = QStringLiteral("Search audio books, narrators...");
    if (!createInHostRow)
        options.actions << AudioMarketplaceTab::createAction(tab);
    options.embedded = true;
    return options;
}

} // namespace

AudioMarketplaceTab::AudioMarketplaceTab(bool createInHostRow, QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<AudioListBloc>()),
      m_scaffold(new FilterableListScaffold(audioMarketplaceOptions(this, createInHostRow))),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(AudioListLoadRequested{}); }))
{
    setObjectName(QStringLiteral("audioMarketplaceTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, [this] { render(); });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AudioMarketplaceTab::render);
    m_bloc->add(AudioListLoadRequested{});
    // Draws the bloc's present state at once, without waiting for a state change.
    render();
}

AudioMarketplaceTab::~AudioMarketplaceTab()
{
    m_bloc->close();
}

QPushButton *AudioMarketplaceTab::createAction(QWidget *from)
{
    // The click handler keeps `from` as a plain pointer, so the button must not outlive it. Both
    // callers pass the widget that holds the button.
    QPushButton *action = appBarCreateAction(
        QStringLiteral("Add audio"), [from] { openAuthedRoute(from, QStringLiteral("/audio/create")); }, Glyph::kPlus);
    // It stands on white (the marketplace's bar, the hub's tab row), not on
    // an app bar: navy, its icon too, which would be white on white.
    action->setProperty("kiruVariant", QStringLiteral("text"));
    action->setIcon(AppIcons::glyphIcon(Glyph::kPlus, kCreateIconSize, AppColors::color(AppColors::kNavy)));
    return action;
}

void AudioMarketplaceTab::reload()
{
    m_bloc->add(AudioListRefreshRequested{});
}

void AudioMarketplaceTab::refreshQuietly()
{
    m_bloc->add(AudioListRefreshRequested{.quiet = true});
}

CatalogGridView *AudioMarketplaceTab::grid() const
{
    // The status body also shows loading, failure and empty views, so the status is checked before
    // its view is taken for a grid.
    return m_status->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_status->view()) : nullptr;
}

QList<AudioBookEntity> AudioMarketplaceTab::visibleItems() const
{
    // Works from the filter and the rows, not from the grid, so it still gives the books kept from
    // an earlier load while a loading or failure body is on show.
    QList<AudioBookEntity> items;
    for (int index : m_rows.visible(m_scaffold->filter()))
        items.append(m_items.at(index));
    return items;
}

void AudioMarketplaceTab::render()
{
    const AudioListState &state = m_bloc->state();
    // Stands before the switch because several cases return early, and a failed refresh has to be
    // told whatever the status is.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case AudioListStatus::initial:
    case AudioListStatus::loading:
        // m_shown describes the grid on show, so it is emptied whenever another body takes its
        // place.
        m_shown.clear();
        m_status->showLoading();
        return;
    case AudioListStatus::failure:
        // The items loaded before stay in the state, but not on show.
        m_shown.clear();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load audio books")));
        return;
    case AudioListStatus::success:
        break;
    }
    bool reloaded = false;
    // The rows hold positions in m_items, so both are replaced together. The size check also
    // rebuilds rows that do not cover the data. Clearing m_shown forces a new grid even if the
    // filter gives the same positions as before, as when only a title changed.
    if (!(state.data == m_items) || m_rows.size() != state.data.size()) {
        m_items = state.data;
        m_rows = AudioVisibleItems(m_items);
        m_shown.clear();
        reloaded = true;
    }
    // Positions in m_items, in display order: 2, 0 means that the third book comes first and the
    // first book second.
    const QList<int> visible = m_rows.visible(m_scaffold->filter());
    // An empty catalogue and a filter without matches get different texts; m_items, which is
    // unfiltered, tells them apart.
    if (visible.isEmpty()) {
        m_shown.clear();
        m_status->showEmpty(m_items.isEmpty() ? QStringLiteral("No audio books yet")
                                              : QStringLiteral("No audio books match your filters"),
                            Glyph::kHeadphones);
        return;
    }
    // Nothing visible has changed, for instance after a filter change that leaves the same rows in
    // the same order, so the grid and its scroll position are kept.
    if (m_status->status() == BodyStatus::content && visible == m_shown)
        return;
    m_shown = visible;
    // Audio books loaded again keep their scroll; a new filter starts at the top.
    if (reloaded)
        m_status->showContentInPlace(buildGrid());
    else
        m_status->showContent(buildGrid());
}

QWidget *AudioMarketplaceTab::buildGrid()
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(QStringLiteral("audioGrid"));
    grid->setPadding(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg));
    // The grid keeps its own copy of the rows but reads the books from m_items. With rows 2, 0,
    // position 0 binds m_items.at(2). Whoever replaces m_items must therefore also replace the
    // grid, as render() does.
    grid->setBinder([this, shown = m_shown](CatalogBookCard &card, int position) {
        const AudioBookEntity &item = m_items.at(shown.at(position));
        card.setData(audioCardData(item));
        // Copied out, because the item is a reference into m_items, which a later load replaces
        // before the card is tapped.
        const int id = item.audioBookId;
        card.setOnTap([this, id] { appPush(this, audioBookLocation(id)); });
    });
    grid->setCount(int(m_shown.size()));
    return grid;
}

} // namespace kiru

#include "moc_audio_marketplace_tab.cpp"
