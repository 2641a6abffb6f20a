// The router's leave questions: before a navigation removes pages, the
// pages it would remove are gathered and their guards asked, one question at
// a time.

#include <QPointer>

#include "core/navigation/app_router.h"
#include "core/navigation/page_leave_guard.h"
#include "core/navigation/page_stack.h"
#include "core/navigation/shell_navigation.h"

namespace kiru {

QList<QWidget *> AppRouter::pagesRemovedBy(const Resolution &resolution) const
{
    const int branch = resolution.failed ? -1 : resolution.match.branch;
    const std::vector<PageSpec> specs = specsFor(resolution);
    if (branch < 0)
        return m_rootStack->pagesReplacedBy(specs) + shellPages();
    QList<QWidget *> pages = m_rootStack->pages();
    if (m_shell)
        pages += branchStack(branch)->pagesReplacedBy(specs);
    return pages;
}

QList<QWidget *> AppRouter::shellPages() const
{
    if (!m_shell)
        return {};
    QList<QWidget *> pages = branchStack(m_shell->currentIndex())->pages();
    for (int i = 0; i < m_shell->branchCount(); ++i) {
        if (i != m_shell->currentIndex())
            pages += branchStack(i)->pages();
    }
    return pages;
}

QCoro::Task<bool> AppRouter::askToLeave(QList<QWidget *> pages)
{
    if (m_asking)
        co_return false;
    QList<QPointer<QWidget>> guarded;
    for (QWidget *page : pages)
        guarded.append(page);
    const QPointer<AppRouter> self(this);
    m_asking = true;
    bool leave = true;
    for (const QPointer<QWidget> &page : guarded) {
        if (!page)
            continue;
        // The user answers about what is on screen: a page out of sight is
        // shown first, and there it stays when the answer is to stay.
        if (pageLeaveGuardOf(page))
            reveal(page);
        leave = co_await confirmLeave(page);
        if (!self)
            co_return false;
        if (!leave)
            break;
    }
    m_asking = false;
    co_return leave;
}

void AppRouter::reveal(QWidget *page)
{
    if (!page || page == currentPage())
        return;
    // The pages above it have agreed to go.
    if (m_rootStack->entryFor(page)) {
        while (m_rootStack->top() && m_rootStack->top()->page != page)
            m_rootStack->pop();
    } else {
        int branch = -1;
        for (int i = 0; m_shell && i < m_shell->branchCount(); ++i) {
            if (branchStack(i)->entryFor(page))
                branch = i;
        }
        if (branch < 0)
            return;
        PageStack *stack = branchStack(branch);
        while (stack->top() && stack->top()->page != page)
            stack->pop();
        m_rootStack->clear();
        m_shell->setCurrentIndex(branch);
    }
    showTopLayer();
    Q_EMIT locationChanged();
}

QCoro::Task<bool> AppRouter::goAsking(QString location, QVariant extra)
{
    // Named first: GCC 12 loses temporaries inside a suspending co_await.
    const QList<QWidget *> pages = pagesRemovedBy(resolve(location, extra));
    const QPointer<AppRouter> self(this);
    const bool leave = co_await askToLeave(pages);
    if (!self || !leave)
        co_return false;
    go(location, extra);
    co_return true;
}

QCoro::Task<bool> AppRouter::goBranchAsking(int index)
{
    if (index < 0 || index >= static_cast<int>(m_config.branches.size()))
        co_return false;
    const std::optional<Resolution> target = branchTarget(index);
    const QList<QWidget *> pages = target ? pagesRemovedBy(*target) : m_rootStack->pages();
    const QPointer<AppRouter> self(this);
    const bool leave = co_await askToLeave(pages);
    if (!self || !leave)
        co_return false;
    goBranch(index);
    co_return true;
}

QCoro::Task<bool> AppRouter::confirmLeaveAll()
{
    const QList<QWidget *> pages = m_rootStack->pages() + shellPages();
    co_return co_await askToLeave(pages);
}

QCoro::Task<bool> AppRouter::confirmLeaveShown()
{
    const QList<QWidget *> pages{currentPage()};
    co_return co_await askToLeave(pages);
}

} // namespace kiru
