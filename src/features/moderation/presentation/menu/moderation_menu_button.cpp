/*
 * Shows a "More" button whose popup menu starts a report or a block for the content in m_options.
 * The menu is built from those options at construction and again in setOptions(), so the two stay
 * in step. "Report" hands the content to the report sheet, while "Block user" asks first and runs
 * onBlocked after a success.
 */
#include "features/moderation/presentation/menu/moderation_menu_button.h"

#include <QMenu>
#include <QPointer>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/kit_accessibility.h"
#include "features/moderation/presentation/menu/block_user_confirmation.h"
#include "features/moderation/presentation/menu/report_sheet.h"

namespace kiru {

namespace {
constexpr int kModerationIconSize = 18;
} // namespace

ModerationMenuButton::ModerationMenuButton(ModerationMenuOptions options, QWidget *parent)
    : QToolButton(parent), m_options(std::move(options)), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("moderationMenuButton"));
    setToolTip(QStringLiteral("More"));
    setAccessibleName(QStringLiteral("More"));
    setIconSize(QSize(kModerationIconSize, kModerationIconSize));
    setFixedSize(40, 40);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    m_menu->setObjectName(QStringLiteral("moderationMenu"));
    m_menu->setTitle(QStringLiteral("More"));
    m_menu->setWindowTitle(QStringLiteral("More"));
    setAccessiblePopup(this, m_menu);
    connect(this, &QToolButton::clicked, this, &ModerationMenuButton::openMenu);
    rebuildMenu();
}

void ModerationMenuButton::setOptions(ModerationMenuOptions options)
{
    m_options = std::move(options);
    rebuildMenu();
}

bool ModerationMenuButton::offersBlock() const
{
    // The first test guards the second, which reads the value.
    return m_options.reportedUserId && *m_options.reportedUserId > 0;
}

void ModerationMenuButton::rebuildMenu()
{
    const QColor tint = m_options.iconColor.value_or(AppColors::color(AppColors::kInk));
    setIcon(AppIcons::glyphIcon(Glyph::kEllipsisV, kModerationIconSize, tint));
    // Clearing deletes the actions the menu owns along with their connections, so a rebuild leaves
    // no doubles.
    m_menu->clear();
    const QColor ink = AppColors::color(AppColors::kInk);
    QAction *report = m_menu->addAction(AppIcons::glyphIcon(Glyph::kFlag, 16, ink), QStringLiteral("Report"));
    report->setData(QStringLiteral("report"));
    connect(report, &QAction::triggered, this, &ModerationMenuButton::report);
    if (offersBlock()) {
        QAction *block = m_menu->addAction(AppIcons::glyphIcon(Glyph::kBan, 16, AppColors::color(AppColors::kErrorRed)),
                                           QStringLiteral("Block user"));
        block->setData(QStringLiteral("block"));
        // block() returns a task; the lambda drops it and the coroutine runs on by itself.
        connect(block, &QAction::triggered, this, [this] { this->block(); });
    }
}

void ModerationMenuButton::openMenu()
{
    // Lines up the right edges: with a 40 wide button and a 160 wide menu, x is -120, so the menu
    // spans -120 to 40, just below the button.
    m_menu->popup(mapToGlobal(QPoint(width() - m_menu->sizeHint().width(), height())));
    focusIntoMenu(m_menu);
}

void ModerationMenuButton::report()
{
    showReportSheet(this, {m_options.contentType, m_options.contentId, m_options.reportedUserId});
}

QCoro::Task<> ModerationMenuButton::block()
{
    // Guards the read of the user id below, which needs a value.
    if (!offersBlock())
        co_return;
    // The options may change while the question is open: act on these.
    const std::optional<QString> name = m_options.userName;
    const int userId = *m_options.reportedUserId;
    const std::function<void()> onBlocked = m_options.onBlocked;
    const QPointer<ModerationMenuButton> self(this);
    const bool blocked = co_await confirmAndBlockUser(this, name, userId);
    // When the button is gone its page may be too, and the callback could point into that page, so
    // it is not run.
    if (blocked && self && onBlocked)
        onBlocked();
}

} // namespace kiru

#include "moc_moderation_menu_button.cpp"
