#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/utils/key_values.h"
#include "features/moderation/domain/entities/blocked_user_entity.h"

namespace kiru {

class ApiClient;

// Reporting and blocking. There is no repository above it: the moderation
// views call it directly. Every operation returns the text to show or
// throws: RequestError from the client, AppException with the reply's
// `message` or `error` (else the operation's own text), FormatError for a
// list of the wrong shape.
class ModerationRemoteDataSource {
public:
    virtual ~ModerationRemoteDataSource() = default;

    virtual QCoro::Task<QList<BlockedUserEntity>> getBlockedUsers() = 0;
    virtual QCoro::Task<QString> blockUser(int userId) = 0;
    virtual QCoro::Task<QString> unblockUser(int userId) = 0;
    // `details` is sent trimmed and only when not blank; `reportedUserId`
    // only when above 0.
    virtual QCoro::Task<QString> report(QString contentType, int contentId, QString reason, QString details,
                                        std::optional<int> reportedUserId) = 0;
};

class ModerationRemoteDataSourceImpl : public ModerationRemoteDataSource {
public:
    explicit ModerationRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<BlockedUserEntity>> getBlockedUsers() override;
    QCoro::Task<QString> blockUser(int userId) override;
    QCoro::Task<QString> unblockUser(int userId) override;
    QCoro::Task<QString> report(QString contentType, int contentId, QString reason, QString details,
                                std::optional<int> reportedUserId) override;

    // The body of a report, in the order the web service reads it.
    static KeyValues reportBody(const QString &contentType, int contentId, const QString &reason,
                                const QString &details, std::optional<int> reportedUserId);

private:
    // A POST with `action` in the query; the reply text, or the failure's.
    QCoro::Task<QString> post(QString action, KeyValues body, QString successText, QString failureText);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
