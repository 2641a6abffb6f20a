/*
 * Computes how much space pages keep free at their bottom edge. The clearance functions build on
 * one another, and the strip widget takes its height from the same sum.
 */
#include "core/navigation/shell_insets.h"

#include <algorithm>

namespace kiru {

ViewInsets ViewInsets::of(const QWidget *widget)
{
    Q_UNUSED(widget);
    return {};
}

bool shellKeyboardOpen(const ViewInsets &insets)
{
    // The limit itself still counts as closed: 80 is not open, 81 is.
    return insets.bottomInset > kKeyboardOpenInset;
}

int shellFloatingNavClearance(const ViewInsets &insets)
{
    return insets.bottomPadding + kBottomClearance;
}

int shellScrollBottomPadding(const ViewInsets &insets, int extra)
{
    // An open keyboard drops the fixed clearance: with padding 20 and extra 8 the result is 28,
    // otherwise 20 + 16 + 8 = 44.
    if (shellKeyboardOpen(insets))
        return insets.bottomPadding + extra;
    return shellFloatingNavClearance(insets) + extra;
}

QMargins shellScrollInsets(const ViewInsets &insets, int horizontal, int top, int extra)
{
    return {horizontal, top, horizontal, shellScrollBottomPadding(insets, extra)};
}

int filterSheetBottomInset(const ViewInsets &insets)
{
    return insets.bottomInset + std::max(insets.bottomPadding, kBottomClearance);
}

ShellBottomClearance::ShellBottomClearance(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(shellScrollBottomPadding(ViewInsets::of(this)));
}

} // namespace kiru

#include "moc_shell_insets.cpp"
