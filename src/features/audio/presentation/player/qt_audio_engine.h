#pragma once

#include <memory>

#include "features/audio/presentation/player/audio_engine.h"
#include "features/audio/presentation/player/audio_stream_relay.h"

namespace kiru {

class AudioBackend;

// The app's audio engine: QMediaPlayer on the default audio output, in the
// audio module (kiru_audio_module), which is loaded when the first engine is
// made. Without the module every source fails with the reading error. The
// media back-end reaches a stream only through a relay of that stream,
// made for it and dropped when the back-end lets go of it.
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
    std::unique_ptr<AudioStreamRelay> relayFor(const QUrl &source);

    std::unique_ptr<AudioBackend> m_backend;
    // The current source's relay. It goes before the back-end, so its open
    // requests end first, and with its source, so a request of a source left
    // behind never reaches that source's server, nor fails the next one.
    std::unique_ptr<AudioStreamRelay> m_relay;
    QUrl m_source;
};

} // namespace kiru
