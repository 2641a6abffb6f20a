#pragma once

#include <QWidget>

namespace kiru {

// Stands for the first page of a shell branch until that branch's real page
// exists: a plain page with the branch's name.
class BranchPlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit BranchPlaceholderPage(const QString &name, QWidget *parent = nullptr);
};

} // namespace kiru
