/*
 * Builds a row of checkable buttons for the shell's branches and ties it to the shell both ways. A
 * click sends the button's id to the navigation as a branch index; an index change from elsewhere
 * checks the matching button.
 */
#include "app/branch_switcher_header.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>

#include "core/navigation/shell_navigation.h"

namespace kiru {

BranchSwitcherHeader::BranchSwitcherHeader(ShellNavigation &navigation, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("branchSwitcherHeader"));
    // Without this attribute a QWidget subclass does not paint the background and border its style
    // sheet sets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#branchSwitcherHeader { background: white; border-bottom: 1px solid #E3E6EA; }"
                                 "QPushButton { border: none; padding: 10px 16px; }"
                                 "QPushButton:checked { font-weight: bold; border-bottom: 2px solid #1B2A4A; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    auto *group = new QButtonGroup(this);
    const QStringList names = {QStringLiteral("Home"), QStringLiteral("Books"), QStringLiteral("Community"),
                               QStringLiteral("Digitals"), QStringLiteral("Profile")};
    for (int i = 0; i < names.size() && i < navigation.branchCount(); ++i) {
        auto *button = new QPushButton(names[i], this);
        button->setObjectName(QStringLiteral("branchButton%1").arg(i));
        button->setCheckable(true);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setChecked(i == navigation.currentIndex());
        // The id is the branch index, which both connections below rely on.
        group->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch(1);
    connect(group, &QButtonGroup::idClicked, &navigation, &ShellNavigation::goBranch);
    // setChecked does not emit idClicked, so following the shell cannot start another goBranch.
    connect(&navigation, &ShellNavigation::currentIndexChanged, group,
            [group](int index) { group->button(index)->setChecked(true); });
}

} // namespace kiru
