#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "features/profile/domain/entities/notification_entity.h"
#include "features/profile/domain/entities/profile_params.h"
#include "features/profile/domain/entities/unread_counts_entity.h"

namespace kiru {

// The signed-in user's own profile, password, payout account and
// notifications on the web service. Every operation throws on failure.
class ProfileRemoteDataSource {
public:
    virtual ~ProfileRemoteDataSource() = default;

    virtual QCoro::Task<QString> updateProfile(UpdateProfileParams params) = 0;
    virtual QCoro::Task<QString> uploadProfilePhoto(QString path) = 0;
    virtual QCoro::Task<QString> changePassword(ChangePasswordParams params) = 0;
    virtual QCoro::Task<QString> savePayout(SavePayoutParams params) = 0;
    virtual QCoro::Task<QList<NotificationEntity>> getNotifications(int limit) = 0;
    virtual QCoro::Task<UnreadCountsEntity> getUnreadCounts() = 0;
    virtual QCoro::Task<> markNotificationRead(int notificationId) = 0;
    virtual QCoro::Task<> markAllNotificationsRead() = 0;
};

} // namespace kiru
