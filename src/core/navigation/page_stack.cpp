/*
 * Keeps a vector of entries beside the widgets of a QStackedWidget and shows the page of the last
 * entry. Pages enter through addEntry and leave through removeTop, except in replaceTop and
 * renewTop, which swap the page on top so that the one below is not shown in between. Observers
 * are told after the stack has changed, and the completion of a page that leaves is finished after
 * them. Two marks on an entry decide what happens when its page shows again: stale has it built
 * afresh, coveredAt has it refresh quietly if the change generation has moved on.
 */
#include "core/navigation/page_stack.h"

#include <QLabel>
#include <utility>

#include "core/navigation/page_leave_guard.h"
#include "core/navigation/quiet_refresh.h"
#include "core/navigation/route_observer.h"
#include "core/utils/change_generation.h"

namespace kiru {

void showInStack(QStackedWidget *stack, QWidget *widget)
{
    QWidget *shown = stack->currentWidget();
    QWidget *focus = stack->window()->focusWidget();
    if (shown && shown != widget && focus && shown->isAncestorOf(focus))
        stack->setFocus(Qt::OtherFocusReason);
    stack->setCurrentWidget(widget);
}

void PageCompletion::complete(const QVariant &result)
{
    // Only the first result counts. The flag and the result are set before the signal, so a slot
    // can read both, and a call from inside it ends here.
    if (m_done)
        return;
    m_done = true;
    m_result = result;
    Q_EMIT finished();
}

PageStack::PageStack(QWidget *parent) : QStackedWidget(parent) {}

PageStack::~PageStack()
{
    // Pages still on the stack finish with an empty result, so code waiting on them is told;
    // observers are not.
    for (PageEntry &entry : m_entries)
        entry.completion->complete({});
}

bool PageStack::hasPushedPage() const
{
    for (const PageEntry &entry : m_entries) {
        if (entry.pushed)
            return true;
    }
    return false;
}

const PageEntry *PageStack::entryFor(const QWidget *page) const
{
    for (const PageEntry &entry : m_entries) {
        if (entry.page == page)
            return &entry;
    }
    return nullptr;
}

std::size_t PageStack::keptBy(const std::vector<PageSpec> &specs) const
{
    std::size_t kept = 0;
    // Counts the common run from the bottom: pages A, B, C against specs A, B, D give 2. A pushed,
    // stale or deleted page ends the run even if its location matches, so it and those above it
    // are replaced.
    while (kept < specs.size() && kept < m_entries.size()) {
        const PageEntry &entry = m_entries[kept];
        const PageSpec &spec = specs[kept];
        const bool same = !entry.pushed && !entry.stale && entry.page && entry.route == spec.route &&
                          entry.state.matchedLocation == spec.state.matchedLocation && entry.identity == spec.identity;
        if (!same)
            break;
        ++kept;
    }
    return kept;
}

QList<QWidget *> PageStack::pagesAbove(std::size_t kept) const
{
    QList<QWidget *> pages;
    for (std::size_t i = m_entries.size(); i > kept; --i) {
        if (QWidget *page = m_entries[i - 1].page)
            pages.append(page);
    }
    return pages;
}

QList<QWidget *> PageStack::pagesReplacedBy(const std::vector<PageSpec> &specs) const
{
    return pagesAbove(keptBy(specs));
}

QList<QWidget *> PageStack::pages() const
{
    return pagesAbove(0);
}

void PageStack::replaceWith(std::vector<PageSpec> specs)
{
    const std::size_t kept = keptBy(specs);
    const bool removes = m_entries.size() > kept;
    while (m_entries.size() > kept)
        removeTop({}, false);
    // Equal matched locations do not make the whole state equal, so a kept entry takes the new
    // one.
    for (std::size_t i = 0; i < kept; ++i)
        m_entries[i].state = specs[i].state;
    // With specs still to push, the kept top is covered again at once, so it is not refreshed now
    // and keeps its coveredAt mark for later.
    if (removes && kept == specs.size())
        refreshRevealedTop();
    for (std::size_t i = kept; i < specs.size(); ++i)
        push(std::move(specs[i]), false);
    showTop();
}

void PageStack::addEntry(PageSpec spec, bool pushed)
{
    // A page that replaces the cover keeps the first cover's number: what
    // the replaced page sent counts too.
    if (!m_entries.empty() && !m_entries.back().coveredAt)
        m_entries.back().coveredAt = changeGeneration();
    // Built in place: a page built alone and then adopted would be polished
    // twice.
    QWidget *page = spec.build ? spec.build(this) : nullptr;
    if (!page)
        page = new QLabel(); // a builder that gave nothing still takes its place in the stack
    PageEntry entry;
    entry.page = page;
    entry.route = spec.route;
    entry.state = std::move(spec.state);
    entry.identity = std::move(spec.identity);
    entry.pushed = pushed;
    entry.build = std::move(spec.build);
    addWidget(page);
    m_entries.push_back(std::move(entry));
}

std::shared_ptr<PageCompletion> PageStack::push(PageSpec spec, bool pushed)
{
    QWidget *previous = m_entries.empty() ? nullptr : m_entries.back().page.data();
    addEntry(std::move(spec), pushed);
    showTop();
    QWidget *page = m_entries.back().page;
    for (const auto &observer : m_observers)
        observer->didPush(page, previous);
    return m_entries.back().completion;
}

std::shared_ptr<PageCompletion> PageStack::replaceTop(PageSpec spec)
{
    if (m_entries.empty())
        return push(std::move(spec), true);
    // The old entry goes first so that the new page takes its place, but its widget stays in the
    // stacked widget until showTop has switched to the new one; removed earlier, it could let the
    // page below show.
    PageEntry replaced = std::move(m_entries.back());
    m_entries.pop_back();
    QWidget *below = m_entries.empty() ? nullptr : m_entries.back().page.data();
    addEntry(std::move(spec), replaced.pushed);
    showTop();
    if (replaced.page) {
        removeWidget(replaced.page);
        replaced.page->hide();
        replaced.page->deleteLater();
    }
    QWidget *page = m_entries.back().page;
    for (const auto &observer : m_observers) {
        observer->didRemove(replaced.page, below);
        observer->didPush(page, below);
    }
    replaced.completion->complete({});
    return m_entries.back().completion;
}

void PageStack::pop(const QVariant &result)
{
    if (m_entries.empty())
        return;
    const PageLeaveGuard *guard = pageLeaveGuardOf(m_entries.back().page);
    const bool leftSaving = guard && guard->isSaving();
    removeTop(result, true);
    // Only the page Back leads to: pages removed on the way are not built.
    renewTop();
    // If renewTop built the page afresh it has cleared coveredAt, so that page is not made to load
    // twice.
    refreshRevealedTop();
    showTop();
    if (leftSaving)
        refreshTopWhenTheChangeLands();
}

void PageStack::refreshTopWhenTheChangeLands()
{
    if (m_entries.empty() || !m_entries.back().page)
        return;
    // Left while it was sending (its change discarded on screen, but on its
    // way): the page shown now reads again once the change has landed, if
    // it is still on top; covered by then, it reads again when it shows.
    const QPointer<QWidget> revealed = m_entries.back().page;
    afterNextChange(revealed, [this, revealed] {
        if (m_entries.empty() || m_entries.back().page != revealed)
            return;
        for (QuietRefresh *refresh : quietRefreshesOf(revealed))
            refresh->refreshQuietly();
    });
}

void PageStack::refreshRevealedTop()
{
    if (m_entries.empty())
        return;
    PageEntry &entry = m_entries.back();
    // Taking the mark out lets the next cover set a new one. Covered at generation 7 and shown at
    // 9, the page refreshes; still at 7, it does not.
    const std::optional<std::uint64_t> coveredAt = std::exchange(entry.coveredAt, std::nullopt);
    if (!coveredAt || *coveredAt == changeGeneration())
        return;
    for (QuietRefresh *refresh : quietRefreshesOf(entry.page))
        refresh->refreshQuietly();
}

void PageStack::clear()
{
    while (!m_entries.empty())
        removeTop({}, false);
}

void PageStack::addObserver(std::shared_ptr<RouteObserver> observer)
{
    m_observers.push_back(std::move(observer));
}

void PageStack::removeTop(const QVariant &result, bool popped)
{
    // Needs a stack that is not empty. The entry is moved out so that its completion outlives its
    // place in the vector and can finish last, when the stack and the observers are done with the
    // page.
    PageEntry entry = std::move(m_entries.back());
    m_entries.pop_back();
    QWidget *previous = m_entries.empty() ? nullptr : m_entries.back().page.data();
    if (entry.page) {
        removeWidget(entry.page);
        entry.page->hide();
        entry.page->deleteLater();
    }
    showTop();
    for (const auto &observer : m_observers) {
        if (popped)
            observer->didPop(entry.page, previous);
        else
            observer->didRemove(entry.page, previous);
    }
    entry.completion->complete(result);
}

void PageStack::rebuildForNewSession(bool renewShown)
{
    for (PageEntry &entry : m_entries) {
        const QWidget *page = entry.page;
        const PageLeaveGuard *guard = page ? pageLeaveGuardOf(entry.page) : nullptr;
        // An entry without a route or a builder, or whose page is gone, is not marked either.
        entry.stale = entry.route && entry.build && page && !(guard && guard->holdsUnsavedInput()) &&
                      !page->property(kKeepAcrossSessionsProperty).toBool();
    }
    // A hidden stack waits: showEvent renews its top page.
    if (renewShown && isVisible())
        renewTop();
}

void PageStack::showEvent(QShowEvent *event)
{
    renewTop();
    QStackedWidget::showEvent(event);
}

void PageStack::renewTop()
{
    if (m_entries.empty() || !m_entries.back().stale)
        return;
    PageEntry &entry = m_entries.back();
    // Cleared before the build: if the builder gives nothing, the old page stays and is not tried
    // again until the next session change.
    entry.stale = false;
    entry.coveredAt.reset(); // a page built afresh loads anyway
    QWidget *old = entry.page;
    QWidget *page = entry.build(this);
    if (!page)
        return;
    // Only the page is exchanged; the entry keeps its completion, route and state, so a caller
    // waiting for the result still gets it when the new page leaves.
    entry.page = page;
    addWidget(page);
    showInStack(this, page);
    QWidget *below = m_entries.size() > 1 ? m_entries[m_entries.size() - 2].page.data() : nullptr;
    if (old) {
        removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    for (const auto &observer : m_observers) {
        observer->didRemove(old, below);
        observer->didPush(page, below);
    }
}

void PageStack::showTop()
{
    if (!m_entries.empty() && m_entries.back().page)
        showInStack(this, m_entries.back().page);
}

} // namespace kiru

#include "moc_page_stack.cpp"
