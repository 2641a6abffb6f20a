#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "core/navigation/app_route.h"
#include "core/navigation/page_stack.h"

class QStackedWidget;
class QWidget;

namespace kiru {

class AppRouter;

// The handle a shell view gets: the page stacks of the branches (one shown
// at a time, all kept alive), the current branch and the switch between them.
class ShellNavigation : public QObject {
    Q_OBJECT
public:
    ShellNavigation(AppRouter &router, const std::vector<ShellBranch> &branches);
    ~ShellNavigation() override;

    AppRouter &router() const { return m_router; }
    int currentIndex() const { return m_current; }
    int branchCount() const { return static_cast<int>(m_stacks.size()); }
    // Shows the branch with the pages it had; a branch shown for the first
    // time opens its initial location. A page the switch would take away
    // with unsaved changes asks first (AppRouter::goBranchAsking).
    void goBranch(int index);

    // The widget that holds the branch stacks; the shell places it.
    QWidget *branchesView() const;
    PageStack *branch(int index) const;

Q_SIGNALS:
    void currentIndexChanged(int index);

private:
    friend class AppRouter;
    void setCurrentIndex(int index);
    // Empties every branch (their pages are completed and deleted later).
    void clearBranches();

    AppRouter &m_router;
    QPointer<QStackedWidget> m_view;
    std::vector<QPointer<PageStack>> m_stacks;
    int m_current = 0;
};

} // namespace kiru
