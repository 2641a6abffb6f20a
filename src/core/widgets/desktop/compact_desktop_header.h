#pragma once

#include <QToolButton>
#include <QWidget>

class QMenu;

namespace kiru {

// The menu of all features behind the compact header's three-line button:
// one plain text row per feature, the same for every user.
class DesktopFeatureMenu : public QToolButton {
    Q_OBJECT
public:
    explicit DesktopFeatureMenu(QWidget *parent = nullptr);
    QMenu *featureMenu() const { return m_menu; }

private:
    QMenu *m_menu = nullptr;
};

// The header of the main shell on narrow windows: the utility bar, then a
// row with the feature menu, the logo (to "/home"), search (the book list)
// and account ("/profile").
class CompactDesktopHeader : public QWidget {
    Q_OBJECT
public:
    explicit CompactDesktopHeader(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kiru
