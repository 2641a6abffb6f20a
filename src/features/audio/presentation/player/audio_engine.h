#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "features/audio/presentation/player/audio_backend.h"

namespace kiru {

// What the system's media controls show for one source.
struct AudioMediaItem {
    QString id; // "<audio book id>-<part>"
    QString title;
    QString album;
    bool playable = true;

    bool operator==(const AudioMediaItem &) const = default;
};

// The audio player the player page drives: the commands and readings of
// AudioBackend, with signals. The app's is QtAudioEngine; tests give a fake
// one (CI has no audio device).
class AudioEngine : public QObject, public AudioBackend {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void positionChanged(qint64 ms);
    void durationChanged();
    // The playing flag or the processing state changed.
    void playerStateChanged();
    // A source could not be played. `source` is the address it was given
    // by (setSource): a report can arrive after the engine has moved on.
    void failed(const QUrl &source, const QString &message);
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
