#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

namespace kiru {

// What the system's media controls show for one source.
struct AudioMediaItem {
    QString id; // "<audio book id>-<part>"
    QString title;
    QString album;
    bool playable = true;

    bool operator==(const AudioMediaItem &) const = default;
};

// Where the engine is with its source; loading and buffering show a spinner.
enum class AudioProcessing { idle, loading, buffering, ready, completed };

// The audio player the player page drives. The app's is QtAudioEngine; tests
// give a fake one (CI has no audio device).
class AudioEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Sets the source and the position it starts at. Until that start has
    // taken effect, position() reports it and no positionChanged is sent, so
    // nothing reads (or saves) the few seconds played before the seek.
    virtual void setSource(const QUrl &url, qint64 startMs) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(qint64 ms) = 0;
    virtual void setSpeed(double speed) = 0;

    virtual qint64 position() const = 0;
    // None while the source's length is not known.
    virtual std::optional<qint64> duration() const = 0;
    virtual double speed() const = 0;
    virtual bool isPlaying() const = 0;
    virtual AudioProcessing processing() const = 0;

Q_SIGNALS:
    void positionChanged(qint64 ms);
    void durationChanged();
    // The playing flag or the processing state changed.
    void playerStateChanged();
    // The source could not be played.
    void failed(const QString &message);
};

// The system's media controls (lock screen, media keys). The desktop has
// none to feed, so the app's layer does nothing.
class AudioMediaControls {
public:
    virtual ~AudioMediaControls() = default;
    virtual void setItem(const AudioMediaItem &item) = 0;
};

class NoAudioMediaControls : public AudioMediaControls {
public:
    void setItem(const AudioMediaItem &) override {}
};

// The listening positions, whole seconds by key. Reading a key that is
// missing, or failing, gives none; a write that fails is dropped.
class AudioPositionStore {
public:
    virtual ~AudioPositionStore() = default;
    virtual std::optional<int> read(const QString &key) = 0;
    virtual void write(const QString &key, int seconds) = 0;
};

} // namespace kiru
