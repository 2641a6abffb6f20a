#pragma once

namespace kiru::Spacing {

// The steps of the layout spacing scale, in logical pixels: a 4-pixel grid
// with a 2-pixel step for hairline gaps. Margins and gaps between widgets
// use these names; a view that needs a value between two steps (a 6 or a
// 10 that its design fixes) keeps the number.
inline constexpr int k2xs = 2;
inline constexpr int kXs = 4;
inline constexpr int kSm = 8;
inline constexpr int kMd = 12;
inline constexpr int kLg = 16;
inline constexpr int kXl = 20;
inline constexpr int k2xl = 24;
inline constexpr int k3xl = 32;

} // namespace kiru::Spacing
