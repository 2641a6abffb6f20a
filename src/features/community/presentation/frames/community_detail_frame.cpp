/*
 * Supplies the building blocks of a detail page: bar buttons, a centred scrolling body, the
 * background, the vertical stack and the reload key. The pieces keep no state and meet only in the
 * widgets passed in. The scroll area paints no background of its own, so the colour set on the
 * page shows through it.
 */
#include "features/community/presentation/frames/community_detail_frame.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"

namespace kiru {

QToolButton *communityAppBarButton(const QString &objectName, const QString &label, char16_t glyph)
{
    // Created without a parent; it is owned once the caller puts it in a layout or under a widget.
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setIcon(AppIcons::glyphIcon(glyph, 18, Qt::white));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QScrollArea *communityDetailScroll(QWidget *body, const QMargins &margins, int maxWidth, const QString &objectName)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(margins);
    row->addStretch();
    body->setMaximumWidth(maxWidth);
    // The body takes the width up to its maximum and the two stretches share the rest: with no
    // margins, a 1000 px viewport and a `maxWidth` of 700 leave about 150 px on each side.
    row->addWidget(body, 100);
    row->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // Must follow setWidget(), which turns auto-fill on for the widget it is given.
    content->setAutoFillBackground(false);
    return scroll;
}

void paintCommunityDetailBackground(QWidget *page)
{
    page->setAutoFillBackground(true);
    QPalette background = page->palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kSurface));
    page->setPalette(background);
}

void stackCommunityDetailPage(QWidget *page, QWidget *appBar, QWidget *body)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(body, 1);
}

void addCommunityReloadKey(QWidget *page, std::function<void()> reload)
{
    // A window shortcut: a covered page is hidden, and so is not reloaded.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, page);
    reloadKey->setContext(Qt::WindowShortcut);
    // With `page` as context the connection ends when the page is destroyed, so the captured
    // pointer is not used after that. `reload` must hold a callable, since calling an empty
    // std::function throws.
    QObject::connect(reloadKey, &QShortcut::activated, page, [page, reload = std::move(reload)] {
        if (page->isVisible())
            reload();
    });
}

} // namespace kiru
