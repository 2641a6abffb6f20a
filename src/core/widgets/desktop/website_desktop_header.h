#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/widgets/desktop/user_account_menu.h"

class QHBoxLayout;
class QPushButton;

namespace kiru {

class AccountSession;
class CommunityDropdownMenu;
class ShellNavigation;

// Wraps a bar's content: the bar spans the window, its content is at most
// 1320 wide and centred. Returns the content widget.
QWidget *centredBarContent(QWidget *bar, int verticalMargin = 0);

// The header of the main shell on wide windows, three bars from top to
// bottom: the utility bar, the brand bar (logo, search, "Sell Your Book")
// and the navigation bar (the main pages, the community menu, and either
// "Sign In" / "Sign Up" or the signed-in user's account menu).
class WebsiteDesktopHeader : public QWidget {
    Q_OBJECT
public:
    explicit WebsiteDesktopHeader(ShellNavigation &shell, QWidget *parent = nullptr);
    ~WebsiteDesktopHeader() override;

    // The navigation bar's entry for a label, and the community menu.
    QPushButton *navEntry(const QString &label) const;
    CommunityDropdownMenu *communityMenu() const { return m_community; }
    UserAccountMenu *accountMenu() const { return m_accountMenu; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildMiddleBar();
    QWidget *buildNavBar();
    void openEntry(const QString &route);
    void syncActiveEntry();
    void syncSignInArea();

    ShellNavigation &m_shell;
    std::shared_ptr<AccountSession> m_session;
    QList<QPair<QString, QPushButton *>> m_entries;
    CommunityDropdownMenu *m_community = nullptr;
    QHBoxLayout *m_signInRow = nullptr;
    QPointer<QWidget> m_signInArea;
    QPointer<UserAccountMenu> m_accountMenu;
    const void *m_shownUser = nullptr;
    bool m_signInShown = false;
};

} // namespace kiru
