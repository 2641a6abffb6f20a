/*
 * Keeps a bar of Back, parent and reload buttons above a stack that holds either the built content
 * or a progress page. Each of the three actions first awaits mayLeave(), and touches the router
 * only after a yes. Reload then works in two steps: it shows the progress page, and a zero timer
 * runs finishReload(), which replaces the content before it resets the router. Location and
 * full-screen changes reach the buttons through scheduleSync(), which folds bursts into one
 * syncBar().
 */
#include "core/widgets/desktop/desktop_page_navigation.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "core/navigation/app_paths.h"
#include "core/navigation/app_router.h"
#include "core/navigation/page_stack.h"
#include "core/navigation/shell_navigation.h"
#include "core/platform/reader_window_mode.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"

namespace kiru {

namespace {
const QString kHomePath = QStringLiteral("/home");

// Gives an empty string while the router has no state. That differs from "/home", so canGoBack()
// and syncBar() treat it as a page other than Home.
QString currentPath(const AppRouter &router)
{
    const RouteState *state = router.currentState();
    return state ? state->path() : QString();
}

// The page a branch keeps on top at `location` (Home under another tab's
// first page), if one does.
QWidget *pageKeptAt(const AppRouter &router, const QString &location)
{
    const ShellNavigation *shell = router.shell();
    // A missing shell ends the loop at once, and a branch that is null or has no top page is
    // passed over. The first match in branch order wins.
    for (int index = 0; shell && index < shell->branchCount(); ++index) {
        const PageEntry *top = shell->branch(index) ? shell->branch(index)->top() : nullptr;
        if (top && top->page && top->state.matchedLocation == location)
            return top->page;
    }
    return nullptr;
}
} // namespace

DesktopPageNavigation::DesktopPageNavigation(AppRouter &router, ContentBuilder buildContent,
                                             std::function<void()> onReload, QWidget *parent,
                                             ReaderWindowMode *readerMode)
    : QWidget(parent), m_router(&router), m_buildContent(std::move(buildContent)), m_onReload(std::move(onReload)),
      m_readerMode(readerMode ? readerMode : &ReaderWindowMode::instance())
{
    setObjectName(QStringLiteral("desktopPageNavigation"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_bar = new QFrame(this);
    m_bar->setObjectName(QStringLiteral("pageNavigationBar"));
    m_bar->setFixedHeight(kBarHeight);
    m_bar->setStyleSheet(QStringLiteral(
        "QFrame#pageNavigationBar { background: white; border: none; border-bottom: 1px solid #E3E6EA; }"));
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(Spacing::kSm, 0, Spacing::kSm, 1);
    row->setSpacing(Spacing::kXs);
    m_back = addButton(QStringLiteral("pageNavBack"), QStringLiteral("Back"), Glyph::kArrowLeft);
    m_parent = addButton(QStringLiteral("pageNavParent"), QStringLiteral("Parent page"), Glyph::kArrowUp);
    m_reload = addButton(QStringLiteral("pageNavReload"), QStringLiteral("Reload page"), Glyph::kRefresh);
    row->addWidget(m_back);
    row->addWidget(m_parent);
    row->addWidget(m_reload);
    row->addStretch(1);
    column->addWidget(m_bar);

    m_body = new QStackedWidget(this);
    m_body->setObjectName(QStringLiteral("pageNavigationBody"));
    auto *progress = new QWidget(m_body);
    auto *progressLayout = new QVBoxLayout(progress);
    auto *spinner = new QProgressBar(progress);
    spinner->setObjectName(QStringLiteral("pageNavReloadProgress"));
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(160);
    spinner->setAccessibleName(QStringLiteral("Reloading"));
    progressLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_progress = progress;
    // The builder may be empty or return null; the stack then holds the progress page alone and
    // m_child stays null, which later code checks for.
    m_child = m_buildContent ? m_buildContent(m_body) : nullptr;
    if (m_child)
        m_body->addWidget(m_child);
    m_body->addWidget(m_progress);
    if (m_child)
        m_body->setCurrentWidget(m_child);
    column->addWidget(m_body, 1);

    connect(m_back, &QToolButton::clicked, this, [this] { back(); });
    connect(m_parent, &QToolButton::clicked, this, [this] { goToParent(); });
    connect(m_reload, &QToolButton::clicked, this, [this] { reload(); });
    connect(&router, &AppRouter::locationChanged, this, &DesktopPageNavigation::scheduleSync);
    connect(m_readerMode, &ReaderWindowMode::fullScreenChanged, this, &DesktopPageNavigation::scheduleSync);
    // Called directly rather than scheduled, so the buttons are right before the bar is first
    // shown.
    syncBar();
}

QToolButton *DesktopPageNavigation::addButton(const QString &name, const QString &label, char16_t glyph)
{
    auto *button = new QToolButton(m_bar);
    button->setObjectName(name);
    button->setIcon(AppIcons::glyphIcon(glyph, 18, AppColors::color(AppColors::kNavy)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QCoro::Task<bool> DesktopPageNavigation::mayLeave(bool everyPage)
{
    if (!m_router)
        co_return false;
    // The bar can be destroyed while the question is open. The guard lives in the coroutine's own
    // frame, so it can still be tested after the wait, when reading any member might touch freed
    // memory.
    const QPointer<DesktopPageNavigation> self(this);
    bool leave = false;
    if (everyPage)
        leave = co_await m_router->confirmLeaveAll();
    else
        leave = co_await m_router->confirmLeaveShown();
    if (!self)
        co_return false;
    // The router may also have gone during the wait. A true result therefore promises callers a
    // live router, and they use m_router without checking it again.
    co_return leave &&m_router;
}

bool DesktopPageNavigation::canGoBack() const
{
    return m_router && (currentPath(*m_router) != kHomePath || m_router->canPop());
}

QCoro::Task<> DesktopPageNavigation::back()
{
    const bool leave = co_await mayLeave();
    if (!leave)
        co_return;
    // A pushed page is popped first. Only when nothing can be popped does Back move to the parent
    // location.
    if (m_router->canPop()) {
        m_router->pop();
        co_return;
    }
    // Back to a page another branch kept returns to where the user was on it.
    const QString parent = parentPageLocation(m_router->location());
    // Held by a QPointer because go() may destroy the page, and the property is cleared after that
    // call.
    const QPointer<QWidget> shown = pageKeptAt(*m_router, parent);
    if (shown)
        shown->setProperty(kShownByBackProperty, true);
    // The mark is on the page just while go() runs, so whatever reads it has to do so within that
    // call. Setting an invalid QVariant afterwards removes the property, and a later visit by
    // another way doesn't look like Back.
    m_router->go(parent);
    if (shown)
        shown->setProperty(kShownByBackProperty, QVariant());
}

QCoro::Task<> DesktopPageNavigation::goToParent()
{
    const bool leave = co_await mayLeave();
    if (!leave)
        co_return;
    m_router->go(parentPageLocation(m_router->location()));
}

QCoro::Task<> DesktopPageNavigation::reload()
{
    if (m_reloading)
        co_return;
    const bool leave = co_await mayLeave(true);
    // Tested again because another reload() may have started during the wait. Without this, two
    // calls that both passed the first test would rebuild everything twice.
    if (!leave || m_reloading)
        co_return;
    // Location and extra are read before m_onReload() runs, so the reload returns to where the
    // user was even if the callback changes the router.
    const QString location = m_router->location();
    const QVariant extra = m_router->currentExtra();
    if (m_onReload)
        m_onReload();
    m_reloading = true;
    // The progress page can't be painted until control is back in the event loop. Doing the
    // rebuild here instead of in the timer would block that frame.
    m_body->setCurrentWidget(m_progress);
    // The pages go away now and come back fresh after this frame, as if the
    // app had just opened the location.
    QTimer::singleShot(0, this, [this, location, extra] { finishReload(location, extra); });
}

void DesktopPageNavigation::finishReload(const QString &location, const QVariant &extra)
{
    // The content first, so the fresh pages open inside the fresh gate.
    rebuildContent();
    if (m_router)
        m_router->resetAndGo(location, extra);
    // Cleared only after the rebuild and reset, so a click on reload in between returns early.
    m_reloading = false;
    ++m_reloadCount;
    if (m_child)
        m_body->setCurrentWidget(m_child);
}

void DesktopPageNavigation::rebuildContent()
{
    // The fresh content takes over the router's view from the old one (the
    // update gate starts its check again), so the old one can go at once.
    QWidget *fresh = m_buildContent ? m_buildContent(m_body) : nullptr;
    // With no new widget, or the same one again, the present content stays. Going on with the same
    // one would delete the widget still in use.
    if (!fresh || fresh == m_child)
        return;
    // Inserting in front leaves the progress page current, so the fresh content isn't seen until
    // finishReload() switches to it.
    m_body->insertWidget(0, fresh);
    if (m_child) {
        // removeWidget() takes the page out of the stack but doesn't delete it, hence the explicit
        // delete.
        m_body->removeWidget(m_child);
        delete m_child;
    }
    m_child = fresh;
}

void DesktopPageNavigation::scheduleSync()
{
    if (m_syncScheduled)
        return;
    // Several signals in one pass of the event loop, say a location change together with a
    // full-screen change, lead to one syncBar(). The flag drops before the sync, so a change made
    // during it schedules another.
    m_syncScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_syncScheduled = false;
        syncBar();
    });
}

void DesktopPageNavigation::syncBar()
{
    m_bar->setVisible(!m_readerMode->fullScreen());
    if (!m_router)
        return;
    m_back->setEnabled(canGoBack());
    // At "/home" the parent button is off, while Back stays on if a page can be popped.
    m_parent->setEnabled(currentPath(*m_router) != kHomePath);
}

} // namespace kiru

#include "moc_desktop_page_navigation.cpp"
