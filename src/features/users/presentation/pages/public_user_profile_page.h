#pragma once

#include <QPointer>
#include <QScrollArea>
#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/users/presentation/states/public_user_profile_bloc.h"

class QTabBar;

namespace kiru {

class PublicProfileHeader;
class StatusBody;

// A loaded profile: the header, which scrolls away, the tab bar, which
// stays at the top once it gets there (a copy pinned to the top), and the
// shown tab's content.
class PublicProfileBody : public QScrollArea {
    Q_OBJECT
public:
    explicit PublicProfileBody(const PublicUserProfileEntity &profile, QWidget *parent = nullptr);

    PublicProfileHeader *header() const { return m_header; }
    QTabBar *tabBar() const { return m_tabs; }
    QWidget *tabContent(int tab) const { return m_pages.value(tab); }
    void setCurrentTab(int tab);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeTabBar();

    PublicProfileHeader *m_header;
    QTabBar *m_tabs;
    QTabBar *m_pinnedTabs = nullptr;
    QList<QWidget *> m_pages;
};

// "/users/<id>": a user's public profile, open to visitors; following needs
// sign-in (a visitor goes to sign-in and comes back here). An id of 0 or
// below shows "This profile could not be found" and asks nothing. Owns a
// PublicUserProfileBloc while open; F5 loads the profile again.
class PublicUserProfilePage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit PublicUserProfilePage(int userId, QWidget *parent = nullptr);
    ~PublicUserProfilePage() override;

    // Null for a profile that could not be found.
    PublicUserProfileBloc *bloc() const { return m_bloc.get(); }
    StatusBody *status() const { return m_status; }
    PublicProfileBody *profileBody() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reload();
    void toggleFollow();

    int m_userId;
    std::shared_ptr<PublicUserProfileBloc> m_bloc;
    PublicUserProfileStatus m_shownStatus = PublicUserProfileStatus::Initial;
    StatusBody *m_status = nullptr;
    QPointer<PublicProfileBody> m_body;
};

} // namespace kiru
