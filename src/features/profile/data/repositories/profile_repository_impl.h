/*
 * Declares the repository behind the profile, password, payout and notification calls. It keeps no
 * state besides the shared data source, and its public calls answer with a Result.
 */
#pragma once

#include <memory>

#include "features/profile/domain/repositories/profile_repository.h"

namespace kiru {

class ProfileRemoteDataSource;

class ProfileRepositoryImpl : public ProfileRepository {
public:
    explicit ProfileRepositoryImpl(std::shared_ptr<ProfileRemoteDataSource> remote);

    QCoro::Task<Result<QString>> updateProfile(UpdateProfileParams params) override;
    QCoro::Task<Result<QString>> changePassword(ChangePasswordParams params) override;
    QCoro::Task<Result<QString>> savePayout(SavePayoutParams params) override;
    QCoro::Task<Result<QList<NotificationEntity>>> getNotifications(int limit) override;
    QCoro::Task<Result<UnreadCountsEntity>> getUnreadCounts() override;
    QCoro::Task<Result<Unit>> markNotificationRead(int notificationId) override;
    QCoro::Task<Result<Unit>> markAllNotificationsRead() override;

private:
    // Returns a bare text, not a Result, so a failure comes out as an exception; updateProfile
    // wraps it in resultOf before it reaches callers.
    QCoro::Task<QString> uploadThenUpdate(UpdateProfileParams params);

    std::shared_ptr<ProfileRemoteDataSource> m_remote;
};

} // namespace kiru
