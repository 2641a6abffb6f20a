#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

#include "core/navigation/app_route.h"
#include "core/navigation/route_matcher.h"

class QStackedWidget;
class QWidget;

namespace kiru {

class PageCompletion;
class PageStack;
class ShellNavigation;
struct PageEntry;
struct PageSpec;

// Decides, for every navigation and refresh, whether the target is shown or
// another location instead (no value: shown).
using RedirectHook = std::function<std::optional<QString>(const RouteState &)>;
// Builds the view that frames the branch stacks (the main shell).
using ShellBuilder = std::function<QWidget *(ShellNavigation &)>;

struct RouterConfig {
    // Routes of the root navigator; their pages cover the shell.
    RouteList rootRoutes;
    // The shell's branches, in index order.
    std::vector<ShellBranch> branches;
    ShellBuilder shellBuilder;
    // The page for a location no route matches (or one that redirects too often).
    PageBuilder errorBuilder;
    RedirectHook redirect;
    int redirectLimit = 5;
    QString initialLocation = QStringLiteral("/home");
    std::vector<std::shared_ptr<RouteObserver>> rootObservers;
};

// The app's router: turns locations into stacks of pages. Root routes stack
// on the root navigator above the shell; shell routes go into their branch's
// own stack, which survives switching to another branch. A location whose
// route is nested builds its ancestors' pages beneath it, so Back leads to
// them.
class AppRouter : public QObject {
    Q_OBJECT
public:
    explicit AppRouter(RouterConfig config, QObject *parent = nullptr);
    ~AppRouter() override;

    // The root navigator's widget. Place it in a layout; its parent owns it.
    QWidget *view() const;
    // Opens the initial location.
    void start();

    // Replaces the current pages by those of the location.
    void go(const QString &location, const QVariant &extra = {});
    // Shows the location's page on top of the current stack.
    void push(const QString &location, const QVariant &extra = {});
    // Like push; finishes with what the page is popped with (nothing when it
    // goes another way).
    QCoro::Task<QVariant> pushForResult(QString location, QVariant extra = {});
    // The top page of the active stack gives way to the location's own page;
    // the pages below stay (Back leads to them, not to the page replaced).
    // The replaced page finishes without a result. A location of another
    // navigator (another branch, a root page under the shell or above it)
    // is gone to instead.
    void replace(const QString &location, const QVariant &extra = {});
    // Removes the top page of the active stack, when there is one to remove.
    void pop(const QVariant &result = {});
    bool canPop() const;
    // Whether a route of the tables matches the location's path (before any
    // redirect): a location from outside is opened only when it is one.
    bool hasRouteFor(const QString &location) const;
    // Runs the redirect again for the current location and follows it.
    void refresh();

    // A navigation the user asked for (a header, menu or footer entry, a
    // link): the leave guard of every page it would take away is asked first,
    // the shown page first, and nothing changes unless all of them agree.
    // Finishes with whether it went. go() itself never asks: a session that
    // ended, or a page that leaves after its own finished work, goes at once.
    // One question at a time: a navigation asked for while another one waits
    // for an answer is dropped.
    QCoro::Task<bool> goAsking(QString location, QVariant extra = {});
    // goBranch for the user, asking like goAsking when the switch takes
    // pages away (a page above the shell, a branch sent elsewhere).
    QCoro::Task<bool> goBranchAsking(int index);
    // Whether every page may go, each guard asked in turn (the window closes).
    QCoro::Task<bool> confirmLeaveAll();
    // Whether the shown page may go (a Back the user asked for). Like every
    // question above: false while another one waits for its answer.
    QCoro::Task<bool> confirmLeaveShown();
    // The signed-in user changed: the pages of every stack are built afresh
    // when next shown (see PageStack::rebuildForNewSession).
    void rebuildForNewSession(bool renewShown = false);
    // Drops every page (the shell and all branches included) and goes to the
    // location, so every page is built afresh.
    void resetAndGo(const QString &location, const QVariant &extra = {});

    // The current location as text (path and query), its state and page.
    QString location() const;
    const RouteState *currentState() const;
    QVariant currentExtra() const;
    QWidget *currentPage() const;
    // What the shown page is beyond its location: its route's page key (or
    // full location), or a mark of its own for a page pushed ready-built,
    // which keeps the location of the page below it. The same identity
    // after a change means the same page built again (a reload).
    QString currentIdentity() const;
    // The page that holds the widget (itself or an ancestor), and its state.
    QWidget *pageOf(const QWidget *widget) const;
    const RouteState *stateOf(const QWidget *widget) const;

    // The shell: whether it is built, which branch shows, how many pages the
    // shown branch stacks, whether a page was pushed (rather than reached by
    // going to a location) in the shown stacks.
    bool hasShell() const;
    bool isShellCovered() const;
    int currentBranch() const;
    int shellBranchDepth() const;
    bool hasImperativeRouteAboveShell() const;
    void goBranch(int index);
    // Empties every branch but the shown one; they open afresh when shown.
    void dropHiddenBranches();
    ShellNavigation *shell() const;

    // What a location resolves to after the redirect, without navigating.
    struct Resolution {
        RouteState state;
        RouteMatch match;
        bool redirected = false;
        bool failed = false; // no route matched, or the redirect looped
    };
    Resolution resolve(const QString &location, const QVariant &extra) const;

    // The router whose pages hold the widget, if any.
    static AppRouter *of(const QWidget *widget);

Q_SIGNALS:
    // After every change of the current location (go, push, pop, branch).
    void locationChanged();

private:
    void apply(const Resolution &resolution);
    // The pages apply(resolution) would take away, the shown one first.
    QList<QWidget *> pagesRemovedBy(const Resolution &resolution) const;
    // Every page of the shell, the shown branch first.
    QList<QWidget *> shellPages() const;
    // What switching to the branch applies; no value when the branch shows
    // its pages as they are.
    std::optional<Resolution> branchTarget(int index) const;
    QCoro::Task<bool> askToLeave(QList<QWidget *> pages);
    // Brings a page to the screen (its branch, the pages above it popped).
    void reveal(QWidget *page);
    std::shared_ptr<PageCompletion> pushResolved(const Resolution &resolution);
    std::vector<PageSpec> specsFor(const Resolution &resolution) const;
    PageStack *activeStack() const;
    PageStack *branchStack(int index) const;
    void ensureShell();
    void tearDownShell();
    void showTopLayer();
    const PageEntry *entryOf(const QWidget *widget) const;
    QString normalized(const QString &location) const;

    RouterConfig m_config;
    QPointer<QStackedWidget> m_view;
    QPointer<PageStack> m_rootStack;
    QPointer<QWidget> m_shellView;
    QPointer<ShellNavigation> m_shell;
    bool m_asking = false;
};

} // namespace kiru
