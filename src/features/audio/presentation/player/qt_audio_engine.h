#pragma once

#include <QMediaPlayer>
#include <optional>

#include "features/audio/presentation/player/audio_engine.h"
#include "features/audio/presentation/player/audio_stream_relay.h"

class QAudioOutput;

namespace kiru {

// The app's audio engine: QMediaPlayer on the default audio output. Qt 6.4
// cannot start a source at a position, and with GStreamer a seek before the
// media is seekable is dropped (the media reports "loaded" before that), so
// the start position waits for the media to become seekable. The media
// back-end reaches the stream only through the engine's relay.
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
    void applyPendingStart();

    AudioStreamRelay m_relay;
    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    // The start position (or a seek asked for meanwhile) that the media has
    // not taken yet.
    std::optional<qint64> m_pendingStartMs;
};

} // namespace kiru
