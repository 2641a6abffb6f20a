/*
 * States what the account and notification screens can ask for, without saying how it is fetched.
 * Each call is a coroutine whose Result carries either the value or a failure, so callers check
 * the Result.
 */
#pragma once

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/profile/domain/entities/notification_entity.h"
#include "features/profile/domain/entities/profile_params.h"
#include "features/profile/domain/entities/unread_counts_entity.h"

namespace kiru {

class ProfileRepository {
public:
    virtual ~ProfileRepository() = default;

    // Uploads a newly picked photo first; a failed upload sends no fields.
    virtual QCoro::Task<Result<QString>> updateProfile(UpdateProfileParams params) = 0;
    // The text in this Result, as in the other form calls, is a message about the outcome.
    virtual QCoro::Task<Result<QString>> changePassword(ChangePasswordParams params) = 0;
    virtual QCoro::Task<Result<QString>> savePayout(SavePayoutParams params) = 0;
    virtual QCoro::Task<Result<QList<NotificationEntity>>> getNotifications(int limit) = 0;
    virtual QCoro::Task<Result<UnreadCountsEntity>> getUnreadCounts() = 0;
    // Unit means there is nothing to read beyond whether the call succeeded.
    virtual QCoro::Task<Result<Unit>> markNotificationRead(int notificationId) = 0;
    virtual QCoro::Task<Result<Unit>> markAllNotificationsRead() = 0;
};

} // namespace kiru
