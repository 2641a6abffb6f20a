#pragma once

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/moderation/domain/entities/blocked_user_entity.h"

namespace kiru {

class ModerationRemoteDataSource;
class StatusBody;

// The people the signed-in user has blocked, each with "Unblock". It loads
// on opening and on F5 (loads settle as reloads: a failure never hides the
// people shown, it is told in passing); nothing is kept between
// visits. It has no path: the profile hub pushes it.
class BlockedUsersPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit BlockedUsersPage(QWidget *parent = nullptr);

    StatusBody *status() const { return m_status; }
    const QList<BlockedUserEntity> &users() const { return m_users; }
    void reload();

    // The name a row shows: the full name, or "User #" and the id.
    static QString rowName(const BlockedUserEntity &user);

private:
    QCoro::Task<> load();
    QCoro::Task<> unblock(int userId, QWidget *button);
    QWidget *buildList(const QList<BlockedUserEntity> &users);
    QWidget *buildRow(const BlockedUserEntity &user);

    std::shared_ptr<ModerationRemoteDataSource> m_source;
    StatusBody *m_status;
    QList<BlockedUserEntity> m_users;
    LatestRequest m_latest;
};

} // namespace kiru
