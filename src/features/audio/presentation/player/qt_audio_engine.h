#pragma once

#include <QMediaPlayer>

#include "features/audio/presentation/player/audio_engine.h"

class QAudioOutput;

namespace kiru {

// The app's audio engine: QMediaPlayer on the default audio output. Qt 6.4
// cannot start a source at a position, so the start position is a seek once
// the media has loaded.
class QtAudioEngine : public AudioEngine {
    Q_OBJECT
public:
    explicit QtAudioEngine(QObject *parent = nullptr);
    ~QtAudioEngine() override;

    void setSource(const QUrl &url, qint64 startMs) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 ms) override;
    void setSpeed(double speed) override;

    qint64 position() const override;
    std::optional<qint64> duration() const override;
    double speed() const override;
    bool isPlaying() const override;
    AudioProcessing processing() const override;

private:
    void onMediaStatus(QMediaPlayer::MediaStatus status);

    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    qint64 m_pendingStartMs = 0;
};

} // namespace kiru
