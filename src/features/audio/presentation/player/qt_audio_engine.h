#pragma once

#include <memory>

#include "features/audio/presentation/player/audio_engine.h"
#include "features/audio/presentation/player/audio_stream_relay.h"

namespace kiru {

class AudioBackend;

// The app's audio engine: QMediaPlayer on the default audio output, in the
// audio module (kiru_audio_module), which is loaded when the first engine is
// made. Without the module every source fails with the reading error. The
// media back-end reaches a stream only through the engine's relay.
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
    std::unique_ptr<AudioBackend> m_backend;
    // Goes before the back-end: its open requests end first.
    AudioStreamRelay m_relay;
};

} // namespace kiru
