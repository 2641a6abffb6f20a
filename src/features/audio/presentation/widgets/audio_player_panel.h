#pragma once

#include <QList>
#include <QWidget>

#include "features/audio/domain/entities/audio_entities.h"

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace kiru {

class AudioPlaybackSession;
class CircularProgress;

// The loaded player: the playback error line, the skip and play controls,
// the seek slider with its times, the speed and sleep chips and, for a book
// in parts, the list of parts. It shows the session and asks the page to
// change the part.
class AudioPlayerPanel : public QWidget {
    Q_OBJECT
public:
    explicit AudioPlayerPanel(AudioPlaybackSession *session, QWidget *parent = nullptr);

    void setParts(const QList<AudioPartEntity> &parts, int currentPart);
    // Shows the session again (error line, controls, chips).
    void refresh();

    QSlider *slider() const { return m_slider; }
    QLabel *timeLabel() const { return m_time; }
    QPushButton *speedChip() const { return m_speedChip; }
    QPushButton *sleepChip() const { return m_sleepChip; }

    static QString partTitle(const AudioPartEntity &part);

Q_SIGNALS:
    void partTapped(int part);
    void speedChipTapped();
    void sleepChipTapped();

private:
    QWidget *buildErrorLine();
    QWidget *buildControls();
    QWidget *buildProgress();
    QWidget *buildChips();
    void refreshControls();
    void refreshProgress();

    AudioPlaybackSession *m_session;
    QWidget *m_errorLine = nullptr;
    QLabel *m_errorText = nullptr;
    QToolButton *m_playPause = nullptr;
    CircularProgress *m_spinner = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_time = nullptr;
    QPushButton *m_speedChip = nullptr;
    QPushButton *m_sleepChip = nullptr;
    QVBoxLayout *m_partsColumn = nullptr;
    bool m_sliderSetting = false;
};

} // namespace kiru
