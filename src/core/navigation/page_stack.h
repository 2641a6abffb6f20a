#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/navigation/app_route.h"
#include "core/navigation/route_state.h"

namespace kiru {

class RouteObserver;

// Told once when its page leaves its stack, with what the page was popped with
// (nothing when it was replaced or the stack was cleared).
class PageCompletion : public QObject {
    Q_OBJECT
public:
    bool isDone() const { return m_done; }
    const QVariant &result() const { return m_result; }
    void complete(const QVariant &result);

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    QVariant m_result;
};

// A page about to be shown: what the router matched and how to build it.
struct PageSpec {
    const AppRoute *route = nullptr; // null for the error page
    RouteState state;
    QString identity;
    // Builds the page under `parent` (the stack), or without one for the
    // stack to adopt.
    std::function<QWidget *(QWidget *parent)> build;
};

struct PageEntry {
    QPointer<QWidget> page;
    const AppRoute *route = nullptr;
    RouteState state;
    QString identity;
    bool pushed = false;
    // How the page was built, so it can be built afresh.
    std::function<QWidget *(QWidget *parent)> build;
    // Built for another session: built afresh before it is shown again.
    bool stale = false;
    // The change generation when a page first covered this one: a change
    // sent since asks the page to refresh quietly when it shows again.
    std::optional<std::uint64_t> coveredAt;
    std::shared_ptr<PageCompletion> completion = std::make_shared<PageCompletion>();
};

// Shows `widget` in `stack`. A focus inside the widget that goes rests on
// the stack meanwhile: QStackedWidget would hand it to the first control of
// the incoming widget (a page's app bar Back, the header's first link, where
// Space leaves the page), one hop before the page's arrival puts it on
// purpose (followPageArrivals).
void showInStack(QStackedWidget *stack, QWidget *widget);

// A page that sets this property to true stays as it is when the session
// changes (a page that opened the browser would open it again).
inline constexpr const char *kKeepAcrossSessionsProperty = "kiruKeepAcrossSessions";

// True on the page a Back shows without taking a page off its stack (Back
// from another branch's first page returns to the home branch) while that
// Back shows it: the page keeps its place, as under a page popped.
inline constexpr const char *kShownByBackProperty = "kiruShownByBack";

// One navigator: a stack of pages of which only the top one is shown. Pages
// below stay alive with their state. Removed pages are deleted later, so a
// page may navigate away from inside its own handlers.
class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget *parent = nullptr);
    ~PageStack() override;

    int depth() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const PageEntry *top() const { return m_entries.empty() ? nullptr : &m_entries.back(); }
    const std::vector<PageEntry> &entries() const { return m_entries; }
    bool hasPushedPage() const;
    const PageEntry *entryFor(const QWidget *page) const;

    // Shows these pages in place of the current ones. Entries at the bottom
    // that show the same route, matched location and identity are kept (their
    // state is updated); the rest are removed and built anew.
    void replaceWith(std::vector<PageSpec> specs);
    // The pages that replaceWith(specs) would remove, the top one first.
    QList<QWidget *> pagesReplacedBy(const std::vector<PageSpec> &specs) const;
    // Every page, the top one first.
    QList<QWidget *> pages() const;
    // Builds the page and shows it on top; returns its completion.
    std::shared_ptr<PageCompletion> push(PageSpec spec, bool pushed = true);
    // Shows the page in place of the top one, which finishes without a
    // result; the new page keeps the replaced one's pushed flag. The page
    // below is never shown in between.
    std::shared_ptr<PageCompletion> replaceTop(PageSpec spec);
    // Removes the top page, completing it with the result. The page shown
    // then refreshes quietly (QuietRefresh) when a change was sent to the
    // web service while it was covered.
    void pop(const QVariant &result = {});
    // Removes every page.
    void clear();

    void addObserver(std::shared_ptr<RouteObserver> observer);

    // The signed-in user changed: every page built from a route is built
    // afresh, so it loads what the new session may see, when it is next
    // shown (gone to, popped back to, its stack shown again); the page on
    // screen follows the session itself until then, unless `renewShown`
    // (the session check at start-up, which pages built while it ran could
    // not know). Pages that hold unsaved input keep it, and those that opt
    // out (kKeepAcrossSessionsProperty) stay.
    void rebuildForNewSession(bool renewShown = false);
    // Builds the top page afresh when it was built for another session.
    void renewTop();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::size_t keptBy(const std::vector<PageSpec> &specs) const;
    QList<QWidget *> pagesAbove(std::size_t kept) const;
    void removeTop(const QVariant &result, bool popped);
    // Builds the page the `PageSpec` describes into an entry on top, without
    // telling anyone.
    void addEntry(PageSpec spec, bool pushed);
    void showTop();
    // The top page shows again after the pages above it went: a list that
    // a page above changed loads again quietly.
    void refreshRevealedTop();
    // The page popped was still sending its change: the page shown now
    // loads again quietly when that change has its answer.
    void refreshTopWhenTheChangeLands();

    std::vector<PageEntry> m_entries;
    std::vector<std::shared_ptr<RouteObserver>> m_observers;
};

} // namespace kiru
