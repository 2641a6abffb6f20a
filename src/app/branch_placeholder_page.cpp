/*
 * Centres the branch's name in large bold type, on a label held between two equal stretches of a
 * vertical layout.
 */
#include "app/branch_placeholder_page.h"

#include <QBoxLayout>
#include <QLabel>

namespace kiru {

BranchPlaceholderPage::BranchPlaceholderPage(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("branchPlaceholder"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(name, this);
    title->setObjectName(QStringLiteral("branchPlaceholderTitle"));
    // Plain text shows a name with markup characters exactly as given.
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    title->setFont(font);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addStretch(1);
}

} // namespace kiru
