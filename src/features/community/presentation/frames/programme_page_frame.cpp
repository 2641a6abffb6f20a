/*
 * Assembles the common look of a programme page: coloured background, app bar, body and reload
 * key, plus the labels and tab strip that go inside such a body. The frame function takes over the
 * page's layout and hands back the bar for further setup. A tab bar is built first and then passed
 * to the strip, which becomes its parent.
 */
#include "features/community/presentation/frames/programme_page_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"
#include "core/widgets/kiru_app_bar.h"

namespace kiru {

KiruAppBar *frameProgrammePage(QWidget *page, const QString &title, QWidget *body, std::function<void()> reload)
{
    page->setAutoFillBackground(true);
    QPalette background = page->palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    page->setPalette(background);
    auto *appBar = new KiruAppBar(title);
    appBar->setTitleStyle(playfairAppBarTitle());
    // Installed as the page's layout, so the page must come without one; the bar and the body
    // become its children.
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(body, 1);
    // A window shortcut: a covered page is hidden, and only the page on show
    // reloads.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, page);
    reloadKey->setContext(Qt::WindowShortcut);
    QObject::connect(reloadKey, &QShortcut::activated, page, [page, reload = std::move(reload)] {
        if (page->isVisible())
            reload();
    });
    return appBar;
}

QLabel *programmeLabel(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    // Keeps text that contains markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

QTabBar *programmeTabBar(const QStringList &labels, const QString &objectName, const QString &accessibleName)
{
    auto *tabs = new QTabBar;
    tabs->setObjectName(objectName);
    // Adding the first tab already makes it current, before the caller can connect to
    // currentChanged, so the caller has to show the first tab's content itself.
    for (const QString &label : labels)
        tabs->addTab(label);
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setAccessibleName(accessibleName);
    return tabs;
}

QWidget *programmeTabStrip(QTabBar *tabs, const QString &objectName)
{
    auto *strip = new QWidget;
    strip->setObjectName(objectName);
    strip->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the colour off the tabs inside. An `objectName` of "eventTabs" gives
    // "#eventTabs { background: #rrggbb; }", so the name must be valid as a style sheet id.
    strip->setStyleSheet(
        QStringLiteral("#%1 { background: %2; }").arg(objectName, AppColors::color(AppColors::kNavy).name()));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(tabs);
    row->addStretch();
    return strip;
}

} // namespace kiru
