/*
 * Turns a location into pages on one of several stacks. resolve() normalizes the text, matches it
 * against the route tables and follows the redirect hook until it settles; specsFor() makes page
 * specs of the outcome, and apply(), pushResolved() or replace() hand them to a stack. The root
 * stack lies over the shell: while it holds a page it is the active one, otherwise the shell's
 * current branch is. The shell is built when a branch location is first applied and torn down when
 * a root location is. Navigations finish with showTopLayer() and then locationChanged, so
 * listeners read the new location.
 */
#include "core/navigation/app_router.h"

#include <QLabel>
#include <QStackedWidget>
#include <qcoro/qcorosignal.h>

#include "core/navigation/page_stack.h"
#include "core/navigation/shell_navigation.h"

namespace kiru {

namespace {
// Dynamic property on the router's view that holds the router; of() finds it by walking up from
// any widget inside.
constexpr const char *kRouterProperty = "kiruRouter";

// Copies the leaf route's details into the state. An unmatched location gets an error text instead
// and returns before chain.back(), which needs a chain that is not empty.
void fillFromMatch(RouteState &state, const RouteMatch &match)
{
    if (!match.matched()) {
        state.error = QStringLiteral("No page for %1").arg(state.path());
        return;
    }
    state.matchedLocation = match.chain.back().matchedLocation;
    state.fullPath = match.chain.back().fullPath;
    state.pathParameters = match.pathParameters;
}

QWidget *defaultErrorPage(const RouteState &state)
{
    auto *label = new QLabel(state.error);
    // The error text contains the requested path. A QLabel left on automatic format would render
    // markup found in it.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// The view starts without a parent, and whoever places it in a layout becomes its owner. The root
// stack exists from here on, while the shell waits for ensureShell().
AppRouter::AppRouter(RouterConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_view(new QStackedWidget())
{
    m_view->setObjectName(QStringLiteral("routerView"));
    m_view->setProperty(kRouterProperty, QVariant::fromValue<QObject *>(this));
    m_rootStack = new PageStack(m_view);
    m_rootStack->setObjectName(QStringLiteral("rootNavigator"));
    for (const auto &observer : m_config.rootObservers)
        m_rootStack->addObserver(observer);
    m_view->addWidget(m_rootStack);
}

// The view's parent may have destroyed the widgets already, so each QPointer is tested before use.
// Pages go first, then the shell, then the view.
AppRouter::~AppRouter()
{
    if (m_rootStack)
        m_rootStack->clear();
    if (m_shell)
        m_shell->clearBranches();
    delete m_shell.data();
    if (!m_view)
        return;
    // A view that has a parent outlives the router; removing the property keeps of() from
    // returning a dangling pointer.
    m_view->setProperty(kRouterProperty, QVariant());
    if (!m_view->parent())
        delete m_view.data();
}

QWidget *AppRouter::view() const
{
    return m_view;
}

void AppRouter::start()
{
    go(m_config.initialLocation);
}

// Gives equal locations equal text, which the comparisons in resolve() rely on: "/wallet/?a=1"
// becomes "/wallet?a=1".
QString AppRouter::normalized(const QString &location) const
{
    const AppLocation parsed = AppLocation::parse(location);
    const QString path = canonicalPath(parsed.path());
    return parsed.queryText().isEmpty() ? path : path + QLatin1Char('?') + parsed.queryText();
}

// Each pass matches the current location from scratch and then asks the hook, even when no route
// matched, so the hook can also send an unknown location elsewhere. The extra value goes along to
// the redirect's target. "/wallet" sent to "/login" and accepted there ends with the login state
// and redirected set.
AppRouter::Resolution AppRouter::resolve(const QString &location, const QVariant &extra) const
{
    Resolution result;
    QString current = normalized(location);
    QStringList history;
    for (;;) {
        result.state = RouteState{};
        result.state.location = AppLocation::parse(current);
        result.state.extra = extra;
        result.match = matchRoute(m_config.rootRoutes, m_config.branches, result.state.path());
        fillFromMatch(result.state, result.match);
        if (!m_config.redirect)
            break;
        const std::optional<QString> next = m_config.redirect(result.state);
        if (!next)
            break;
        const QString target = normalized(*next);
        // A hook that answers with the location it was asked about counts as having accepted it,
        // not as a loop.
        if (target == current)
            break;
        history.append(current);
        // The history holds the locations already left. If A leads to B and B back to A, it is [A,
        // B] when A turns up again, which is a loop. With the limit of 5, five redirects are
        // followed and the sixth fails.
        if (history.contains(target) || history.size() > m_config.redirectLimit) {
            result.state.error = history.contains(target) ? QStringLiteral("Redirect loop at %1").arg(target)
                                                          : QStringLiteral("Too many redirects at %1").arg(target);
            result.failed = true;
            return result;
        }
        result.redirected = true;
        current = target;
    }
    result.failed = !result.match.matched();
    return result;
}

// Gives one spec per matched level, outermost first, or a single error page for a failure.
// pushResolved() and replace() take the last one as the location's own page.
std::vector<PageSpec> AppRouter::specsFor(const Resolution &resolution) const
{
    std::vector<PageSpec> specs;
    if (resolution.failed) {
        PageSpec spec;
        spec.state = resolution.state;
        spec.identity = resolution.state.fullLocation();
        // The builder and state are captured by value because the page may be built after the
        // resolution is gone.
        spec.build = [builder = m_config.errorBuilder, state = resolution.state](QWidget *parent) {
            return builder ? builder(state, parent) : defaultErrorPage(state);
        };
        specs.push_back(std::move(spec));
        return specs;
    }
    for (const MatchedRoute &matched : resolution.match.chain) {
        PageSpec spec;
        spec.route = matched.route;
        // Starts from the leaf's state so that ancestors also get the path parameters and the
        // extra value; the fields below are then narrowed to this level. For
        // "/rentals/12/edit?a=1", a "/rentals" ancestor gets "/rentals?a=1".
        spec.state = resolution.state;
        // An ancestor's page stands for its own location once the pages
        // above it are popped; the query stays with every page.
        const QString query = resolution.state.location.queryText();
        spec.state.location = AppLocation::parse(query.isEmpty() ? matched.matchedLocation
                                                                 : matched.matchedLocation + QLatin1Char('?') + query);
        spec.state.matchedLocation = matched.matchedLocation;
        spec.state.fullPath = matched.fullPath;
        // Runs after the fields above are set, since the key is computed from this level's state.
        if (matched.route->pageKey)
            spec.identity = matched.route->pageKey(spec.state);
        spec.build = [builder = matched.route->builder, state = spec.state](QWidget *parent) -> QWidget * {
            return builder ? builder(state, parent) : nullptr;
        };
        specs.push_back(std::move(spec));
    }
    return specs;
}

void AppRouter::go(const QString &location, const QVariant &extra)
{
    apply(resolve(location, extra));
}

void AppRouter::apply(const Resolution &resolution)
{
    // A failed redirect may still carry the branch of the last location matched; -1 sends its
    // error page to the root stack.
    const int branch = resolution.failed ? -1 : resolution.match.branch;
    if (branch < 0) {
        tearDownShell();
        m_rootStack->replaceWith(specsFor(resolution));
    } else {
        // Root pages would go on covering the shell, so they are removed first. The branch
        // receives its new pages before it becomes the current one.
        m_rootStack->clear();
        ensureShell();
        branchStack(branch)->replaceWith(specsFor(resolution));
        m_shell->setCurrentIndex(branch);
    }
    showTopLayer();
    Q_EMIT locationChanged();
}

void AppRouter::push(const QString &location, const QVariant &extra)
{
    pushResolved(resolve(location, extra));
}

// The arguments are taken by value because a coroutine can outlive its caller's strings. The
// shared completion keeps the result reachable while waiting, and the router itself is not touched
// after the wait.
QCoro::Task<QVariant> AppRouter::pushForResult(QString location, QVariant extra)
{
    const std::shared_ptr<PageCompletion> completion = pushResolved(resolve(location, extra));
    // A completion that is already done has emitted its signal, and waiting for it then would not
    // end.
    if (!completion->isDone())
        co_await qCoro(completion.get(), &PageCompletion::finished);
    co_return QVariant(completion->result());
}

// Only the leaf's page is pushed; the specs of its ancestors are dropped, as Back should lead to
// the page shown before.
std::shared_ptr<PageCompletion> AppRouter::pushResolved(const Resolution &resolution)
{
    std::vector<PageSpec> specs = specsFor(resolution);
    PageSpec leaf = std::move(specs.back());
    const int branch = resolution.failed ? -1 : resolution.match.branch;
    std::shared_ptr<PageCompletion> completion;
    // With root pages on top, a page pushed to a branch would stay hidden beneath them, so it goes
    // on the root stack too. The same holds when no shell is built: a push does not create one.
    if (branch < 0 || !hasShell() || isShellCovered()) {
        completion = m_rootStack->push(std::move(leaf));
    } else {
        // A page of another branch goes on top of the shown one, so Back
        // returns to the page it was opened from; the other branch keeps
        // its own stack for when its tab is chosen.
        completion = branchStack(m_shell->currentIndex())->push(std::move(leaf));
    }
    showTopLayer();
    Q_EMIT locationChanged();
    return completion;
}

void AppRouter::replace(const QString &location, const QVariant &extra)
{
    const Resolution resolution = resolve(location, extra);
    PageStack *stack = activeStack();
    const int branch = resolution.failed ? -1 : resolution.match.branch;
    const bool onRootStack = stack == m_rootStack;
    // On the root stack the target must be a root or error page, and in a branch it must belong to
    // that branch. Replacing a page of branch 1 with a location of branch 2 therefore goes through
    // apply().
    const bool sameNavigator = onRootStack ? branch < 0 : branch == currentBranch();
    if (!stack || stack->isEmpty() || !sameNavigator) {
        apply(resolution);
        return;
    }
    std::vector<PageSpec> specs = specsFor(resolution);
    stack->replaceTop(std::move(specs.back()));
    showTopLayer();
    Q_EMIT locationChanged();
}

void AppRouter::pop(const QVariant &result)
{
    if (!canPop())
        return;
    activeStack()->pop(result);
    showTopLayer();
    Q_EMIT locationChanged();
}

bool AppRouter::hasRouteFor(const QString &location) const
{
    return matchRoute(m_config.rootRoutes, m_config.branches, AppLocation::parse(normalized(location)).path())
        .matched();
}

// The last page is kept. A single root page can go only if a shell lies beneath it to be
// uncovered; a branch needs at least two pages.
bool AppRouter::canPop() const
{
    const int rootDepth = m_rootStack->depth();
    if (rootDepth > 0)
        return rootDepth > 1 || hasShell();
    return shellBranchDepth() > 1;
}

// Pages stay untouched when the hook still accepts the location. The state pointer refers to a
// stack entry that apply() may remove, so it is not used after that call.
void AppRouter::refresh()
{
    const RouteState *state = currentState();
    if (!state)
        return;
    const Resolution resolution = resolve(state->fullLocation(), state->extra);
    if (resolution.redirected)
        apply(resolution);
}

void AppRouter::rebuildForNewSession(bool renewShown)
{
    m_rootStack->rebuildForNewSession(renewShown);
    for (int i = 0; m_shell && i < m_shell->branchCount(); ++i)
        branchStack(i)->rebuildForNewSession(renewShown);
}

// Tearing the shell down first matters: go() to a branch location would otherwise reuse the shell,
// and the other branches would keep their pages.
void AppRouter::resetAndGo(const QString &location, const QVariant &extra)
{
    m_rootStack->clear();
    tearDownShell();
    go(location, extra);
}

QString AppRouter::location() const
{
    const RouteState *state = currentState();
    return state ? state->fullLocation() : QString();
}

// Points into the top entry of the active stack, so copy what has to last beyond the next
// navigation. Null when that stack is empty.
const RouteState *AppRouter::currentState() const
{
    const PageStack *stack = activeStack();
    return stack && stack->top() ? &stack->top()->state : nullptr;
}

QVariant AppRouter::currentExtra() const
{
    const RouteState *state = currentState();
    return state ? state->extra : QVariant();
}

QWidget *AppRouter::currentPage() const
{
    const PageStack *stack = activeStack();
    return stack && stack->top() ? stack->top()->page.data() : nullptr;
}

QString AppRouter::currentIdentity() const
{
    const PageStack *stack = activeStack();
    return stack && stack->top() ? stack->top()->identity : QString();
}

// Tests the widget and then each ancestor against the root stack and all branches, hidden ones
// included, so the innermost page holding the widget wins.
const PageEntry *AppRouter::entryOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const PageEntry *entry = m_rootStack->entryFor(w))
            return entry;
        for (int i = 0; m_shell && i < m_shell->branchCount(); ++i) {
            if (const PageEntry *entry = branchStack(i)->entryFor(w))
                return entry;
        }
    }
    return nullptr;
}

QWidget *AppRouter::pageOf(const QWidget *widget) const
{
    const PageEntry *entry = entryOf(widget);
    return entry ? entry->page.data() : nullptr;
}

const RouteState *AppRouter::stateOf(const QWidget *widget) const
{
    const PageEntry *entry = entryOf(widget);
    return entry ? &entry->state : nullptr;
}

bool AppRouter::hasShell() const
{
    return !m_shell.isNull();
}

bool AppRouter::isShellCovered() const
{
    return !m_rootStack->isEmpty();
}

int AppRouter::currentBranch() const
{
    return m_shell ? m_shell->currentIndex() : -1;
}

int AppRouter::shellBranchDepth() const
{
    const PageStack *stack = m_shell ? branchStack(m_shell->currentIndex()) : nullptr;
    return stack ? stack->depth() : 0;
}

// Hidden branches are not looked at.
bool AppRouter::hasImperativeRouteAboveShell() const
{
    if (m_rootStack->hasPushedPage())
        return true;
    const PageStack *stack = m_shell ? branchStack(m_shell->currentIndex()) : nullptr;
    return stack && stack->hasPushedPage();
}

// A branch without pages opens at its initial location, which passes the redirect as well. The
// index must be in range, as the vector access does not check it; goBranch() does so beforehand.
std::optional<AppRouter::Resolution> AppRouter::branchTarget(int index) const
{
    const PageStack *stack = m_shell ? branchStack(index) : nullptr;
    if (!stack || stack->isEmpty())
        return resolve(m_config.branches[static_cast<std::size_t>(index)].initialLocation, QVariant());
    // The branch's own location passes the redirect again: the sign-in state
    // may have changed since it was last shown.
    Resolution resolution = resolve(stack->top()->state.fullLocation(), stack->top()->state.extra);
    if (resolution.redirected || resolution.failed)
        return resolution;
    return std::nullopt;
}

void AppRouter::goBranch(int index)
{
    if (index < 0 || index >= static_cast<int>(m_config.branches.size()))
        return;
    if (const std::optional<Resolution> target = branchTarget(index)) {
        apply(*target);
        return;
    }
    // No target means the shell exists and the branch has pages, so m_shell can be used here. Root
    // pages are cleared because they would cover the branch.
    m_rootStack->clear();
    m_shell->setCurrentIndex(index);
    branchStack(index)->renewTop();
    showTopLayer();
    Q_EMIT locationChanged();
}

// An emptied branch forgets where it was: branchTarget() then starts it from its initial location.
void AppRouter::dropHiddenBranches()
{
    for (int i = 0; m_shell && i < m_shell->branchCount(); ++i) {
        if (i != m_shell->currentIndex())
            branchStack(i)->clear();
    }
}

ShellNavigation *AppRouter::shell() const
{
    return m_shell;
}

AppRouter *AppRouter::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kRouterProperty);
        if (value.isValid())
            return qobject_cast<AppRouter *>(value.value<QObject *>());
    }
    return nullptr;
}

// Without a shell this is the root stack even when it is empty, so callers still have to check for
// a top page.
PageStack *AppRouter::activeStack() const
{
    if (!m_rootStack->isEmpty() || !m_shell)
        return m_rootStack;
    return branchStack(m_shell->currentIndex());
}

PageStack *AppRouter::branchStack(int index) const
{
    return m_shell ? m_shell->branch(index) : nullptr;
}

void AppRouter::ensureShell()
{
    if (m_shell)
        return;
    m_shell = new ShellNavigation(*this, m_config.branches);
    QWidget *view = m_config.shellBuilder ? m_config.shellBuilder(*m_shell) : m_shell->branchesView();
    m_shellView = view;
    // Inserting below the root stack does not change the widget on display; showTopLayer() makes
    // that switch.
    m_view->insertWidget(0, view);
}

// Deletion is deferred because the navigation may have been started by a widget inside the shell
// whose event handler is still running.
void AppRouter::tearDownShell()
{
    if (!m_shell)
        return;
    m_shell->clearBranches();
    if (m_shellView) {
        m_view->removeWidget(m_shellView);
        // removeWidget() leaves the widget a child of m_view, so it has to be hidden until it is
        // deleted.
        m_shellView->hide();
        m_shellView->deleteLater();
    }
    m_shell->deleteLater();
    // deleteLater() does not clear the pointers at once. Resetting them here makes hasShell()
    // false right away and lets ensureShell() build a new shell in the same call, as resetAndGo()
    // needs.
    m_shell = nullptr;
    m_shellView = nullptr;
}

// Has to follow each change of the stacks, since the root stack gaining its first page or losing
// its last one changes which layer is visible.
void AppRouter::showTopLayer()
{
    if (!m_rootStack->isEmpty() || !m_shellView)
        showInStack(m_view, m_rootStack);
    else
        showInStack(m_view, m_shellView);
}

} // namespace kiru

#include "moc_app_router.cpp"
