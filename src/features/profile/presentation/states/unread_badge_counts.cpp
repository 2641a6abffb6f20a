#include "features/profile/presentation/states/unread_badge_counts.h"

#include "features/profile/presentation/states/unread_badge_cubit.h"

namespace kiru {

UnreadBadgeCounts::UnreadBadgeCounts(std::shared_ptr<UnreadBadgeCubit> badge) : m_badge(std::move(badge))
{
    connect(m_badge.get(), &StateHolder::stateChanged, this, &UnreadCounts::changed);
}

UnreadBadgeCounts::~UnreadBadgeCounts() = default;

int UnreadBadgeCounts::notificationCount() const
{
    return m_badge->state().counts.notificationCount;
}

int UnreadBadgeCounts::messageCount() const
{
    return m_badge->state().counts.messageCount;
}

} // namespace kiru

#include "moc_unread_badge_counts.cpp"
