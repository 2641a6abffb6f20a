#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "features/audio/domain/entities/audio_entities.h"
#include "features/audio/presentation/widgets/audio_cards.h"

class QPushButton;

namespace kiru {

class AudioListBloc;
class CatalogGridView;
class FilterableListScaffold;
class StatusBody;

// The audio page's "Marketplace": every audio book, loaded once and then
// searched, filtered by category and sorted on the page; a card opens its
// audio book. Its state holder is made, and loads, when the tab is built.
class AudioMarketplaceTab : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    // `createInHostRow`: the page shows "Add audio" in a row of its own (the
    // tab row of the hub), so the tab shows none.
    explicit AudioMarketplaceTab(bool createInHostRow = false, QWidget *parent = nullptr);

    // "Add audio", in navy for a white bar: the submission form, through
    // sign-in for a guest.
    static QPushButton *createAction(QWidget *from);
    ~AudioMarketplaceTab() override;

    AudioListBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    // The grid on show, else null.
    CatalogGridView *grid() const;
    // The audio books the current filter shows, in order.
    QList<AudioBookEntity> visibleItems() const;
    void reload();
    void refreshQuietly() override;

private:
    void render();
    QWidget *buildGrid();

    std::shared_ptr<AudioListBloc> m_bloc;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    QList<AudioBookEntity> m_items;
    AudioVisibleItems m_rows;
    QList<int> m_shown;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
