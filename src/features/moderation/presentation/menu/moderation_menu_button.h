#pragma once

#include <QColor>
#include <QString>
#include <QToolButton>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QMenu;

namespace kiru {

// What a page's "More" menu reports and whom it may block.
struct ModerationMenuOptions {
    // What a report is about ("book", "post", ...) and its id.
    QString contentType{};
    int contentId = 0;
    // The user behind the content; "Block user" is offered only above 0.
    std::optional<int> reportedUserId{};
    // The name the block question shows.
    std::optional<QString> userName{};
    // Runs after a block went through.
    std::function<void()> onBlocked{};
    // The icon's colour (white on a navy app bar); the ink colour when none.
    std::optional<QColor> iconColor{};
};

// The "More" button of a detail page's app bar: a menu with "Report", which
// opens the report sheet, and "Block user" when a user is named.
class ModerationMenuButton : public QToolButton {
    Q_OBJECT
public:
    explicit ModerationMenuButton(ModerationMenuOptions options, QWidget *parent = nullptr);

    // Points the menu at other content (a page that loaded its item).
    void setOptions(ModerationMenuOptions options);
    const ModerationMenuOptions &options() const { return m_options; }
    QMenu *menu() const { return m_menu; }
    bool offersBlock() const;

    void openMenu();

private:
    void rebuildMenu();
    void report();
    QCoro::Task<> block();

    ModerationMenuOptions m_options;
    QMenu *m_menu;
};

} // namespace kiru
