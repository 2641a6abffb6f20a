/*
 * Shows the user's audio submissions as a grid in a wide window and as a column of tiles in a
 * narrow one. The bloc's state drives everything: each change runs render, which picks the
 * loading, failure, empty or content body of the status widget. The view remembers the list and
 * layout on screen, so it rebuilds only when one of them differs. Taps on an item push the route
 * of its book.
 */
#include "features/audio/presentation/widgets/my_audio_list_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/snack_bar.h"
#include "features/audio/presentation/states/my_audio_bloc.h"
#include "features/audio/presentation/widgets/audio_cards.h"

namespace kiru {

namespace {

QLabel *myAudioTileLabel(const QString &text, const TextStyle &style, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

} // namespace

// Requests no load by itself; an untouched bloc is in its initial state, which shows as loading.
// The closing render() displays whatever the bloc already holds, since stateChanged reports only
// later changes.
MyAudioListView::MyAudioListView(std::shared_ptr<MyAudioBloc> bloc, MyAudioListLook look, QWidget *parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_look(std::move(look)),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(MyAudioLoadRequested{}); }))
{
    setObjectName(m_look.objectPrefix + QStringLiteral("View"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_status);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MyAudioListView::render);
    render();
}

void MyAudioListView::reload()
{
    m_bloc->add(MyAudioRefreshRequested{});
}

void MyAudioListView::refreshQuietly()
{
    m_bloc->add(MyAudioRefreshRequested{.quiet = true});
}

// Measures the window instead of this view, so side panels or margins around the view do not
// affect the choice. A view without a parent is its own window.
bool MyAudioListView::isWide() const
{
    const QWidget *frame = window();
    return (frame ? frame->width() : width()) >= kGridMinWidth;
}

void MyAudioListView::render()
{
    const MyAudioState &state = m_bloc->state();
    // Comes before the switch, whose branches return early, so the refresh notice is looked at in
    // every status.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case AudioListStatus::initial:
    case AudioListStatus::loading:
        // m_shown stands for the list on screen, so it is emptied whenever another body takes its
        // place.
        m_shown.clear();
        m_status->showLoading();
        return;
    case AudioListStatus::failure:
        m_shown.clear();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load my audio")));
        return;
    case AudioListStatus::success:
        break;
    }
    if (state.data.isEmpty()) {
        m_shown.clear();
        m_status->showEmpty(m_look.emptyText, m_look.emptyIcon);
        return;
    }
    const bool wide = isWide();
    // Same items in the same layout: the widgets stay as they are, which spares a rebuild and
    // leaves the scroll position alone.
    if (m_status->status() == BodyStatus::content && state.data == m_shown && wide == m_shownWide)
        return;
    // Items loaded again in the same layout (a quiet reload) keep their scroll.
    const bool inPlace = wide == m_shownWide;
    // Both are stored after inPlace has been worked out, which needs the old layout, and before
    // the builders run, which read m_shown.
    m_shown = state.data;
    m_shownWide = wide;
    QWidget *items = wide ? buildGrid() : buildTiles();
    if (inPlace)
        m_status->showContentInPlace(items);
    else
        m_status->showContent(items);
}

// Rebuilds only when the width crosses the grid limit, not on every step of a resize. The other
// bodies have no wide or narrow form, so they are skipped.
void MyAudioListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_status->status() == BodyStatus::content && isWide() != m_shownWide)
        render();
}

QWidget *MyAudioListView::buildGrid()
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(m_look.objectPrefix + QStringLiteral("Grid"));
    grid->setPadding(shellScrollInsets(ViewInsets::of(this), Spacing::kMd, Spacing::kMd));
    // The binder keeps its own copy of the list, so indexes stay valid for this grid even after
    // render has replaced m_shown. QList shares its data, which makes the copy cheap. Data and tap
    // handler are set together, so a card bound again to another index opens the right book.
    grid->setBinder([this, shown = m_shown](CatalogBookCard &card, int index) {
        const MyAudioItemEntity &item = shown.at(index);
        card.setData(myAudioCardData(item));
        const int id = item.audioBookId;
        card.setOnTap([this, id] { appPush(this, audioBookLocation(id)); });
    });
    grid->setCount(int(m_shown.size()));
    return grid;
}

QWidget *MyAudioListView::buildTiles()
{
    ScrollColumn list =
        makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))), 960);
    list.scroll->setObjectName(m_look.objectPrefix + QStringLiteral("List"));
    list.column->setSpacing(0);
    for (const MyAudioItemEntity &item : std::as_const(m_shown))
        list.column->addWidget(buildTile(item));
    // The stretch at the end takes the spare height, so a short list stays at the top instead of
    // spreading out.
    list.column->addStretch();
    return list.scroll;
}

QWidget *MyAudioListView::buildTile(const MyAudioItemEntity &item)
{
    auto *content = new QWidget;
    auto *texts = new QVBoxLayout(content);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::kXs);
    texts->addWidget(myAudioTileLabel(
        item.title, playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kNavy)).withWeight(QFont::Bold),
        QStringLiteral("myAudioTileTitle")));
    const QString status = item.status.value_or(QString());
    // With the look's flag set, an item without a status still gets an empty label and so keeps
    // its second line; otherwise the tile shows the title alone.
    if (m_look.tileAlwaysShowsStatus || !status.isEmpty()) {
        texts->addWidget(myAudioTileLabel(status, bodyStyle(TextSize::kBody), QStringLiteral("myAudioTileStatus")));
    }
    // The id is copied because item refers into m_shown, which a later render replaces while the
    // tap handler may still exist.
    const int id = item.audioBookId;
    QWidget *tile = featureCard(content, [this, id] { appPush(this, audioBookLocation(id)); });
    tile->setObjectName(QStringLiteral("myAudioTile"));
    setFeatureCardName(tile, item.title);
    return tile;
}

} // namespace kiru

#include "moc_my_audio_list_view.cpp"
