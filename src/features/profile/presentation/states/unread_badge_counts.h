#pragma once

#include <memory>

#include "core/session/unread_counts.h"

namespace kiru {

class UnreadBadgeCubit;

// The app-wide unread badge seen through the kit's UnreadCounts.
class UnreadBadgeCounts : public UnreadCounts {
    Q_OBJECT
public:
    explicit UnreadBadgeCounts(std::shared_ptr<UnreadBadgeCubit> badge);
    ~UnreadBadgeCounts() override;

    int notificationCount() const override;
    int messageCount() const override;

private:
    std::shared_ptr<UnreadBadgeCubit> m_badge;
};

} // namespace kiru
