/*
 * Puts the profile repository on top of the remote data source: each call awaits one task through
 * resultOf and hands on the Result. Only the profile update takes two requests, joined in
 * uploadThenUpdate.
 */
#include "features/profile/data/repositories/profile_repository_impl.h"

#include "core/network/result_of.h"
#include "features/profile/data/datasources/profile_remote_data_source.h"

namespace kiru {

ProfileRepositoryImpl::ProfileRepositoryImpl(std::shared_ptr<ProfileRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

// The order matters: an upload that throws leaves the coroutine here, before any profile field is
// sent.
QCoro::Task<QString> ProfileRepositoryImpl::uploadThenUpdate(UpdateProfileParams params)
{
    // An unset path and a blank one both end up empty, and both skip the upload.
    const QString photo = params.photoPath.value_or(QString()).trimmed();
    if (!photo.isEmpty())
        co_await m_remote->uploadProfilePhoto(photo); // its message is not shown
    co_return co_await m_remote->updateProfile(params);
}

QCoro::Task<Result<QString>> ProfileRepositoryImpl::updateProfile(UpdateProfileParams params)
{
    // Wrapping the joined coroutine, not each step, gives both requests a single Result.
    co_return co_await resultOf(uploadThenUpdate(params));
}

QCoro::Task<Result<QString>> ProfileRepositoryImpl::changePassword(ChangePasswordParams params)
{
    co_return co_await resultOf(m_remote->changePassword(params));
}

QCoro::Task<Result<QString>> ProfileRepositoryImpl::savePayout(SavePayoutParams params)
{
    co_return co_await resultOf(m_remote->savePayout(params));
}

QCoro::Task<Result<QList<NotificationEntity>>> ProfileRepositoryImpl::getNotifications(int limit)
{
    co_return co_await resultOf(m_remote->getNotifications(limit));
}

QCoro::Task<Result<UnreadCountsEntity>> ProfileRepositoryImpl::getUnreadCounts()
{
    co_return co_await resultOf(m_remote->getUnreadCounts());
}

QCoro::Task<Result<Unit>> ProfileRepositoryImpl::markNotificationRead(int notificationId)
{
    // The data source's task carries no value, so Unit fills the Result's value side.
    co_return co_await resultOf(m_remote->markNotificationRead(notificationId));
}

QCoro::Task<Result<Unit>> ProfileRepositoryImpl::markAllNotificationsRead()
{
    co_return co_await resultOf(m_remote->markAllNotificationsRead());
}

} // namespace kiru
