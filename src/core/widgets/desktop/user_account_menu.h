#pragma once

#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <qcoro/qcorotask.h>
class QLabel;

namespace kiru {

class UnreadCountBadge;
class UnreadCounts;
struct AccountSummary;

// The signed-in user's menu at the right end of the wide header: a button
// with the avatar, the name and a chevron that opens a panel with the
// user's identity, four quick actions (Dashboard, Profile, Messages with the
// unread count, Logout) and the list of the user's pages.
class UserAccountMenu : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 320;
    static constexpr int kPanelLeftShift = 180;

    explicit UserAccountMenu(std::shared_ptr<const AccountSummary> user, QWidget *parent = nullptr);
    ~UserAccountMenu() override;

    bool isOpen() const;
    QFrame *panel() const { return m_panel; }
    // The initial shown when there is no picture: the name's first character
    // in capitals, "U" for an empty name.
    static QString initialOf(const QString &fullName);

    void togglePanel();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *buildPanel();
    QWidget *buildIdentity(QWidget *parent);
    QWidget *buildQuickActions(QWidget *parent);
    QWidget *buildLinks(QWidget *parent);
    QPushButton *quickAction(QWidget *parent, const QString &label, char16_t glyph, bool danger);
    void showMessageCount();
    void placeMessagesBadge();
    void runAndClose(const QString &location);
    QCoro::Task<> logOut();

    std::shared_ptr<const AccountSummary> m_user;
    std::shared_ptr<UnreadCounts> m_badge;
    QPointer<QFrame> m_panel;
    UnreadCountBadge *m_messagesBadge = nullptr;
    QPointer<QWidget> m_messagesIcon;
};

} // namespace kiru
