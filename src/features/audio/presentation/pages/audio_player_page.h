#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "features/audio/presentation/widgets/audio_player_panel.h"

namespace kiru {

class AudioPlaybackSession;
class AudioPlayerBloc;
class KiruAppBar;
class StatusBody;

// "/audio/<id>/listen": plays an audio book part by part. The page owns its
// state holder (the stream requests) and the playback session (the audio
// engine, positions, sleep timer), both released with it.
class AudioPlayerPage : public QWidget {
    Q_OBJECT
public:
    AudioPlayerPage(int id, int part, QWidget *parent = nullptr);
    ~AudioPlayerPage() override;

    int audioId() const { return m_id; }
    AudioPlayerBloc &bloc() const { return *m_bloc; }
    AudioPlaybackSession &session() const { return *m_session; }
    StatusBody *statusBody() const { return m_status; }
    KiruAppBar *appBar() const { return m_appBar; }
    // Null unless the stream has loaded.
    AudioPlayerPanel *panel() const { return m_panel; }

    void changePart(int part);
    void pickSpeed();
    void pickSleepTimer();

private:
    void render();

    int m_id;
    std::shared_ptr<AudioPlayerBloc> m_bloc;
    AudioPlaybackSession *m_session;
    KiruAppBar *m_appBar;
    StatusBody *m_status;
    QPointer<AudioPlayerPanel> m_panel;
};

} // namespace kiru
