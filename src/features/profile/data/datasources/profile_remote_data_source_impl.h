/*
 * Declares the data source that reaches the web service through a shared ApiClient. Its public
 * calls are coroutines that gather their values and pass them to one of two private helpers,
 * except for the photo upload, which sends its request itself.
 */
#pragma once

#include <memory>

#include "core/utils/key_values.h"
#include "features/profile/data/datasources/profile_remote_data_source.h"

// A forward declaration is enough for a task's result type in a declaration; the source file needs
// the full type.
class QJsonObject;

namespace kiru {

class ApiClient;
struct ApiResponse;

class ProfileRemoteDataSourceImpl : public ProfileRemoteDataSource {
public:
    explicit ProfileRemoteDataSourceImpl(std::shared_ptr<ApiClient> api);

    QCoro::Task<QString> updateProfile(UpdateProfileParams params) override;
    QCoro::Task<QString> uploadProfilePhoto(QString path) override;
    QCoro::Task<QString> changePassword(ChangePasswordParams params) override;
    QCoro::Task<QString> savePayout(SavePayoutParams params) override;
    QCoro::Task<QList<NotificationEntity>> getNotifications(int limit) override;
    QCoro::Task<UnreadCountsEntity> getUnreadCounts() override;
    QCoro::Task<> markNotificationRead(int notificationId) override;
    QCoro::Task<> markAllNotificationsRead() override;

private:
    // POSTs to the account pages script; the reply's message, or a fallback.
    QCoro::Task<QString> accountAction(QString action, KeyValues fields, QString successFallback,
                                       QString failureFallback);
    // Sends the values as a JSON body or as a query, and gives back the whole reply once it counts
    // as successful.
    QCoro::Task<QJsonObject> notifications(bool post, KeyValues values);

    std::shared_ptr<ApiClient> m_api;
};

} // namespace kiru
