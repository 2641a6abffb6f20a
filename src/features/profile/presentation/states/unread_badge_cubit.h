#pragma once

#include <QTimer>
#include <chrono>
#include <memory>

#include "core/state/state_holder.h"
#include "features/profile/domain/entities/unread_counts_entity.h"
#include "features/profile/domain/usecases/profile_use_cases.h"

namespace kiru {

struct UnreadBadgeState {
    UnreadCountsEntity counts;
    bool permissionAsked = false;

    bool operator==(const UnreadBadgeState &) const = default;
};

// The app-wide unread notification and message counts. Polls the web
// service while a user is signed in (start at sign-in, stop at sign-out),
// refreshes when the app returns to the foreground, and on request from the
// screens that change what is unread. A failed fetch keeps the last counts.
class UnreadBadgeCubit : public Cubit<UnreadBadgeState> {
public:
    static constexpr std::chrono::milliseconds kDefaultPeriod = std::chrono::seconds(60);

    explicit UnreadBadgeCubit(std::shared_ptr<GetUnreadCountsUseCase> getUnreadCounts,
                              std::chrono::milliseconds period = kDefaultPeriod);
    ~UnreadBadgeCubit() override;

    // Begins polling, or restarts the period; fetches at once.
    void start();
    // Ends polling and clears the counts. A fetch still under way is
    // dropped, so the previous user's counts never come back.
    void stop();
    // Fetches once; completes when done, never with an error.
    QCoro::Task<> refresh();
    void close() override;

    bool isPolling() const { return m_timer != nullptr; }
    // Connected to QGuiApplication::applicationStateChanged while started.
    void didChangeAppLifecycleState(Qt::ApplicationState state);

private:
    void ensureNotificationPermission();
    // Hooks for platforms with an app-icon badge and notification
    // permissions; the desktop has neither.
    void applyLauncherBadge() {}

    std::shared_ptr<GetUnreadCountsUseCase> m_getUnreadCounts;
    std::chrono::milliseconds m_period;
    std::unique_ptr<QTimer> m_timer;
    QMetaObject::Connection m_lifecycle;
    // Between stop() and the next start(): nothing is fetched.
    bool m_signedOut = false;
    bool m_observing = false;
    quint64 m_stops = 0;
};

} // namespace kiru
