/*
 * Supplies the engine factory, media controls and position store that a playback session runs on.
 * An installed platform takes precedence over the default one, and a small adapter keeps positions
 * in the app's key-value store.
 */
#include "features/audio/presentation/player/audio_playback_platform.h"

#include "core/storage/app_local_storage.h"
#include "features/audio/presentation/player/qt_audio_engine.h"

namespace kiru {

namespace {

// A function-local static is created on first use, so it does not depend on the order in which
// other statics are initialized.
std::optional<AudioPlaybackPlatform> &installedPlatform()
{
    static std::optional<AudioPlaybackPlatform> platform;
    return platform;
}

class KeyValuePositionStore : public AudioPositionStore {
public:
    explicit KeyValuePositionStore(std::shared_ptr<AppLocalStorage> storage) : m_storage(std::move(storage)) {}

    std::optional<int> read(const QString &key) override
    {
        bool ok = false;
        const int seconds = m_storage->store().value(key).toInt(&ok);
        // A missing or non-numeric value fails the conversion and gives none, which keeps it apart
        // from a stored 0.
        return ok ? std::optional<int>(seconds) : std::nullopt;
    }

    void write(const QString &key, int seconds) override { m_storage->store().setValue(key, seconds); }

private:
    std::shared_ptr<AppLocalStorage> m_storage;
};

} // namespace

std::shared_ptr<AudioPositionStore> keyValuePositionStore(std::shared_ptr<AppLocalStorage> storage)
{
    return std::make_shared<KeyValuePositionStore>(std::move(storage));
}

AudioPlaybackPlatform AudioPlaybackPlatform::current()
{
    if (installedPlatform())
        return *installedPlatform();
    // The position store stays null here; the caller has to fill it in.
    AudioPlaybackPlatform platform;
    platform.makeEngine = [] { return std::make_unique<QtAudioEngine>(); };
    platform.controls = std::make_shared<NoAudioMediaControls>();
    return platform;
}

void AudioPlaybackPlatform::install(std::optional<AudioPlaybackPlatform> platform)
{
    installedPlatform() = std::move(platform);
}

} // namespace kiru
