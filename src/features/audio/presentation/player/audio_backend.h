#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace kiru {

// Where the engine is with its source; loading and buffering show a spinner.
enum class AudioProcessing { idle, loading, buffering, ready, completed };

// The user's text for a source that could not be read (the engine's, when
// the module is missing, and the back-end's for an error of no known kind).
inline QString audioReadFailedText()
{
    return QStringLiteral("The audio could not be read.");
}

// What the media back-end tells the engine around it.
struct AudioBackendListener {
    std::function<void(qint64 ms)> positionChanged;
    std::function<void()> durationChanged;
    std::function<void()> playerStateChanged;
    // Our text for the user, and the media library's own for the log.
    std::function<void(const QString &userText, const QString &detail)> failed;
};

// An audio player's commands and readings, without Qt's signals: the
// interface of AudioEngine, and of the media back-end of QtAudioEngine, which
// lives in a module of its own (kiru_audio_module) so that Qt Multimedia and
// the sound libraries under it load when the first player is made, not at
// the app's start. The module shares no code or data with the app but Qt's.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Sets the source and the position it starts at. Until that start has
    // taken effect, position() reports it and no positionChanged is sent, so
    // nothing reads (or saves) the few seconds played before the seek.
    virtual void setSource(const QUrl &url, qint64 startMs) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and lets go of the source: nothing more is asked of it, and
    // only a new source plays again. (A player stopped on its source goes
    // back to its start and asks for it again.)
    virtual void stop() = 0;
    virtual void seek(qint64 ms) = 0;
    virtual void setSpeed(double speed) = 0;

    virtual qint64 position() const = 0;
    // None while the source's length is not known.
    virtual std::optional<qint64> duration() const = 0;
    virtual double speed() const = 0;
    virtual bool isPlaying() const = 0;
    virtual AudioProcessing processing() const = 0;
};

// The module's one entry point, found by this name.
using MakeAudioBackend = AudioBackend *(*)(AudioBackendListener listener);
inline constexpr const char *kMakeAudioBackendSymbol = "kiruMakeAudioBackend";

} // namespace kiru
