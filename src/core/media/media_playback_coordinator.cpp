/*
 * Keeps a list of players, each an address with a callback that pauses it, and pauses the others
 * when one is activated. The address serves only as an identity and is never dereferenced.
 */
#include "core/media/media_playback_coordinator.h"

#include "core/utils/logging.h"

#include <algorithm>

namespace kiru {

MediaPlaybackCoordinator &MediaPlaybackCoordinator::instance()
{
    static MediaPlaybackCoordinator coordinator;
    return coordinator;
}

void MediaPlaybackCoordinator::registerOwner(const void *owner, PauseCallback pause)
{
    for (auto &[known, callback] : m_owners) {
        if (known == owner) {
            callback = std::move(pause);
            return;
        }
    }
    m_owners.emplace_back(owner, std::move(pause));
}

void MediaPlaybackCoordinator::unregisterOwner(const void *owner)
{
    std::erase_if(m_owners, [owner](const auto &entry) { return entry.first == owner; });
}

bool MediaPlaybackCoordinator::isRegistered(const void *owner) const
{
    return std::any_of(m_owners.cbegin(), m_owners.cend(), [owner](const auto &entry) { return entry.first == owner; });
}

QCoro::Task<> MediaPlaybackCoordinator::activate(const void *owner)
{
    // The callbacks are copied first because the list may change while a pause is awaited, which
    // would invalidate a loop over m_owners. A copied callback still runs if its owner unregisters
    // meanwhile, so it must stay callable until then.
    std::vector<PauseCallback> others;
    for (const auto &[known, callback] : m_owners) {
        if (known != owner)
            others.push_back(callback);
    }
    for (const PauseCallback &pause : others) {
        try {
            QCoro::Task<> pausing = pause();
            co_await pausing;
        } catch (...) {
            // One player that fails to pause must not keep the others playing.
            logSwallowed(lcPlatform, "a media player could not pause");
        }
    }
}

} // namespace kiru
