/*
 * Gives each account action its own small callable object over a shared ProfileRepository. The
 * call methods are plain functions, not coroutines: they return the repository's task as it is,
 * for the caller to await. They add no checks or error handling, so the repository's Result
 * arrives unchanged.
 */
#pragma once

#include <memory>

#include "core/use_case.h"
#include "features/profile/domain/repositories/profile_repository.h"

namespace kiru {

// One class per account action, each forwarding to one repository operation.

using ProfileUseCase = UseCase<ProfileRepository>;

class UpdateProfileUseCase : public ProfileUseCase {
public:
    using ProfileUseCase::UseCase;
    QCoro::Task<Result<QString>> call(UpdateProfileParams params)
    {
        // The parameters were taken by value and are not used again, so they are moved on instead
        // of copied.
        return m_repository->updateProfile(std::move(params));
    }
};

class ChangePasswordUseCase : public ProfileUseCase {
public:
    using ProfileUseCase::UseCase;
    QCoro::Task<Result<QString>> call(ChangePasswordParams params)
    {
        return m_repository->changePassword(std::move(params));
    }
};

class SavePayoutUseCase : public ProfileUseCase {
public:
    using ProfileUseCase::UseCase;
    QCoro::Task<Result<QString>> call(SavePayoutParams params) { return m_repository->savePayout(std::move(params)); }
};

class GetNotificationsUseCase : public ProfileUseCase {
public:
    // The number of notifications asked for in one request; callers cannot choose another, since
    // call takes no argument.
    static constexpr int kLimit = 40;

    using ProfileUseCase::UseCase;
    QCoro::Task<Result<QList<NotificationEntity>>> call() { return m_repository->getNotifications(kLimit); }
};

class GetUnreadCountsUseCase : public ProfileUseCase {
public:
    using ProfileUseCase::UseCase;
    QCoro::Task<Result<UnreadCountsEntity>> call() { return m_repository->getUnreadCounts(); }
};

// Takes a plain int although a NotificationEntity's id is optional, so a caller must settle the
// case without an id first.
class MarkNotificationReadUseCase : public ProfileUseCase {
public:
    using ProfileUseCase::UseCase;
    QCoro::Task<Result<Unit>> call(int notificationId) { return m_repository->markNotificationRead(notificationId); }
};

// Needs no ids: the web service is asked to mark them all in one request.
class MarkAllNotificationsReadUseCase : public ProfileUseCase {
public:
    using ProfileUseCase::UseCase;
    QCoro::Task<Result<Unit>> call() { return m_repository->markAllNotificationsRead(); }
};

} // namespace kiru
