#pragma once

#include <functional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

namespace kiru {

// Lets one media player play at a time: a player about to start asks every
// other registered player to pause, one after another.
class MediaPlaybackCoordinator {
public:
    using PauseCallback = std::function<QCoro::Task<>()>;

    static MediaPlaybackCoordinator &instance();

    // Adds the owner's pause callback, or replaces it keeping its place.
    void registerOwner(const void *owner, PauseCallback pause);
    void unregisterOwner(const void *owner);
    bool isRegistered(const void *owner) const;

    // Pauses every other owner in registration order; a failing pause does
    // not stop the next. Owners registered meanwhile are not paused.
    QCoro::Task<> activate(const void *owner);

private:
    std::vector<std::pair<const void *, PauseCallback>> m_owners;
};

} // namespace kiru
