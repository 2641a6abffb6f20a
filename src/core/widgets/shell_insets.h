#pragma once

#include <QMargins>

namespace kiru {

// The room scrolling pages keep above the bottom edge. On the desktop there
// is no on-screen keyboard and no bottom navigation, so this is the plain
// clearance of 16 (plus any extra a page asks for).
inline constexpr int kShellBottomClearance = 16;

inline int shellScrollBottomPadding(int extra = 0)
{
    return kShellBottomClearance + extra;
}

// The padding of a scrolling page's content.
inline QMargins shellScrollInsets(int horizontal, int top, int extra = 0)
{
    return QMargins(horizontal, top, horizontal, shellScrollBottomPadding(extra));
}

} // namespace kiru
