#pragma once

#include <QPushButton>

class QMenu;

namespace kiru {

// "Community" in the wide header's navigation bar: a button with a chevron
// that opens a white menu of the community pages just below it.
class CommunityDropdownMenu : public QPushButton {
    Q_OBJECT
public:
    explicit CommunityDropdownMenu(QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const;
    bool isOpen() const;
    QMenu *menu() const { return m_menu; }

    void toggleMenu();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMenu *m_menu = nullptr;
};

} // namespace kiru
