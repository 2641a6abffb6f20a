/*
 * Gives the pages of the sign-in area their common frame, button and way out. The two layout
 * functions build a tree of parented widgets around a column of limited width and hand its layout
 * back for the caller to fill. leaveAuthPage() works with the router instead and reports which way
 * the page was left, so the caller can tell a pop from a move to the login page.
 */
#include "features/auth/presentation/widgets/auth_page_layout.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScrollArea>

#include "core/navigation/app_router.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/kiru_app_bar.h"

namespace kiru {

QVBoxLayout *centredAuthPage(QWidget *page, KiruAppBar *appBar, int maxWidth)
{
    // A plain child widget paints the Window colour of its palette only with this flag on.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    page->setPalette(palette);

    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(appBar);

    auto *content = new QWidget(page);
    content->setObjectName(QStringLiteral("authPageColumn"));
    content->setMaximumWidth(maxWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::k2xl, Spacing::k2xl, Spacing::k2xl, Spacing::k2xl);
    column->setSpacing(Spacing::kLg);

    // Stretches rather than alignment flags: a box laid out with an
    // alignment gets its size-hint width, and wrapped texts then lack height.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // The 100 to 1 stretch gives the column nearly all the width until its maximum caps it, and
    // the sides share the rest. With a maximum of 440, a row 408 wide gives 400 to the column and
    // 4 to each side; a row 1020 wide gives 440 and 290.
    row->addWidget(content, 100);
    row->addStretch(1);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    return column;
}

// The returned area belongs to the parent, and the column pointer must be valid, as it is written
// in every call.
QScrollArea *centredScrollColumn(QWidget *parent, int maxWidth, QVBoxLayout **column)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("authScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    paintAsPageBackground(content, QStringLiteral("authScrollContent"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(content);
    inner->setObjectName(QStringLiteral("authColumn"));
    inner->setMaximumWidth(maxWidth);
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(Spacing::k2xl, Spacing::k2xl, Spacing::k2xl, Spacing::kLg);
    layout->setSpacing(14);
    row->addStretch(1);
    row->addWidget(inner, 100);
    row->addStretch(1);
    // QScrollArea needs the content's layout in place before this call; a layout added later would
    // leave the content invisible.
    scroll->setWidget(content);
    *column = layout;
    return scroll;
}

QPushButton *authButton(const QString &label, const char *variant, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", QString::fromLatin1(variant));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    return button;
}

AuthPageExit leaveAuthPage(QWidget *page, const QVariant &result)
{
    AppRouter *router = AppRouter::of(page);
    // A page that is no longer the current one is left alone, so a second call or a late reply
    // cannot close the page that took its place.
    if (!router || router->currentPage() != page)
        return AuthPageExit::NotOnTop;
    if (router->canPop()) {
        router->pop(result);
        return AuthPageExit::Popped;
    }
    router->go(QStringLiteral("/login"));
    return AuthPageExit::WentToLogin;
}

} // namespace kiru
