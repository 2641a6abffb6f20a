#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"

class QScrollArea;
class QVariantAnimation;

namespace kiru {

class AuthBloc;
class BadgedIconButton;
class UnreadBadgeCubit;
class UnreadCountBadge;
struct HubRow;
struct UserEntity;

// The root page of the profile tab. Signed in: the account hub with the
// user's header, the sections of menu rows that lead everywhere in the app,
// the unread counts and "Log out". Otherwise an invitation to sign in. It
// loads nothing itself: it follows AuthBloc and UnreadBadgeCubit.
class ProfilePage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit ProfilePage(QWidget *parent = nullptr);
    ~ProfilePage() override;

    // The blocked-users page has no route: the feature that owns it gives
    // the hub a builder, and the hub pushes what it builds.
    static void setBlockedUsersPageBuilder(std::function<QWidget *()> builder);

    BadgedIconButton *notificationsButton() const { return m_bell; }
    QVariantAnimation *entrance() const { return m_enter; }
    bool showsSignedInHub() const { return m_shownUser != nullptr; }

private:
    void renderBody();
    void renderCounts();
    QWidget *buildHub(const UserEntity &user);
    QWidget *buildGuest();
    QWidget *sectionTitle(const QString &title);
    QWidget *menuRow(const HubRow &row, int index);
    void runRow(const HubRow &row);
    void logOut();

    std::shared_ptr<AuthBloc> m_auth;
    std::shared_ptr<UnreadBadgeCubit> m_badge;
    QVariantAnimation *m_enter;
    BadgedIconButton *m_bell = nullptr;
    QPointer<QScrollArea> m_scroll;
    QPointer<UnreadCountBadge> m_notificationsBadge;
    QPointer<UnreadCountBadge> m_messagesBadge;
    std::shared_ptr<const UserEntity> m_shownUser;
    bool m_bodyBuilt = false;
};

} // namespace kiru
