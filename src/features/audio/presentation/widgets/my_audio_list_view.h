#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/navigation/quiet_refresh.h"
#include "features/audio/domain/entities/audio_entities.h"

class QResizeEvent;

namespace kiru {

class MyAudioBloc;
class StatusBody;

// How a page shows the user's submissions when there are none, and whether
// a tile keeps its status line when there is no status.
struct MyAudioListLook {
    QString objectPrefix;
    QString emptyText;
    std::optional<char16_t> emptyIcon;
    bool tileAlwaysShowsStatus = false;
};

// The user's submissions from a MyAudioBloc: the loading skeleton, the
// error view with "Retry", the empty view, or the items: a card grid when
// the window is at least 900 wide, tiles when narrower. A tap opens the
// audio book. The view adds no event of its own but "Retry", reload() and,
// when its page shows again after a page it opened changed something,
// refreshQuietly().
class MyAudioListView : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    MyAudioListView(std::shared_ptr<MyAudioBloc> bloc, MyAudioListLook look, QWidget *parent = nullptr);

    StatusBody *statusBody() const { return m_status; }
    // Whether the items are shown as the card grid.
    bool showsGrid() const { return m_shownWide; }
    void reload();
    void refreshQuietly() override;

    static constexpr int kGridMinWidth = 900;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    bool isWide() const;
    QWidget *buildGrid();
    QWidget *buildTiles();
    QWidget *buildTile(const MyAudioItemEntity &item);

    std::shared_ptr<MyAudioBloc> m_bloc;
    MyAudioListLook m_look;
    StatusBody *m_status;
    QList<MyAudioItemEntity> m_shown;
    bool m_shownWide = false;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
