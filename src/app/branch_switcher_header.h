#pragma once

#include <QWidget>

namespace kiru {

class ShellNavigation;

// A plain row of the five branches above the shell's pages, standing in for
// the desktop headers until they exist.
class BranchSwitcherHeader : public QWidget {
    Q_OBJECT
public:
    explicit BranchSwitcherHeader(ShellNavigation &navigation, QWidget *parent = nullptr);
};

} // namespace kiru
