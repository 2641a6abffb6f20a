#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "features/audio/presentation/player/audio_engine.h"

namespace kiru {

// The platform services of the player page: its audio engine, the system's
// media controls and the store of listening positions. Tests install fakes
// for the pages built afterwards.
struct AudioPlaybackPlatform {
    std::function<std::unique_ptr<AudioEngine>()> makeEngine;
    std::shared_ptr<AudioMediaControls> controls;
    // None: the app's key-value store.
    std::shared_ptr<AudioPositionStore> positions;

    // The installed platform, or the app's (Qt Multimedia, no media
    // controls).
    static AudioPlaybackPlatform current();
    // None restores the app's.
    static void install(std::optional<AudioPlaybackPlatform> platform);
};

} // namespace kiru

namespace kiru {

class AppLocalStorage;

// The listening positions in the app's key-value store.
std::shared_ptr<AudioPositionStore> keyValuePositionStore(std::shared_ptr<AppLocalStorage> storage);

} // namespace kiru
