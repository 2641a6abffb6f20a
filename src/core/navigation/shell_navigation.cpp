/*
 * Builds one page stack per branch inside a single stacked widget and keeps track of which one is
 * current. Requests to switch go out through the router; the index itself changes only in
 * setCurrentIndex, which is private and open to the router as a friend.
 */
#include "core/navigation/shell_navigation.h"

#include <QStackedWidget>

#include "core/navigation/app_router.h"
#include "core/navigation/page_stack.h"

namespace kiru {

ShellNavigation::ShellNavigation(AppRouter &router, const std::vector<ShellBranch> &branches)
    : m_router(router), m_view(new QStackedWidget())
{
    m_view->setObjectName(QStringLiteral("shellBranches"));
    for (const ShellBranch &branch : branches) {
        auto *stack = new PageStack(m_view);
        for (const auto &observer : branch.observers)
            stack->addObserver(observer);
        m_view->addWidget(stack);
        // The view owns the stack as its parent; this pointer turns null when the view is deleted,
        // so users of m_stacks must check it.
        m_stacks.emplace_back(stack);
    }
}

ShellNavigation::~ShellNavigation()
{
    // The view normally lives in the shell, which deletes it; one that was
    // never placed is ours.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

void ShellNavigation::goBranch(int index)
{
    m_router.goBranchAsking(index);
}

QWidget *ShellNavigation::branchesView() const
{
    return m_view;
}

PageStack *ShellNavigation::branch(int index) const
{
    if (index < 0 || index >= branchCount())
        return nullptr;
    return m_stacks[static_cast<std::size_t>(index)].data();
}

void ShellNavigation::setCurrentIndex(int index)
{
    // The page is shown even when the index stays the same, but the signal goes out only on a
    // change. Since m_current starts at 0, showing branch 0 first emits nothing.
    if (m_view && m_view->widget(index))
        showInStack(m_view, m_view->widget(index));
    if (m_current == index)
        return;
    m_current = index;
    Q_EMIT currentIndexChanged(index);
}

void ShellNavigation::clearBranches()
{
    for (const QPointer<PageStack> &stack : m_stacks) {
        if (stack)
            stack->clear();
    }
}

} // namespace kiru

#include "moc_shell_navigation.cpp"
