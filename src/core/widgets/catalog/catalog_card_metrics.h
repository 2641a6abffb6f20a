#pragma once

#include <QFont>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

// The book card's spacing and type, shared by its drawing and its texts.
namespace kiru::catalog_card {

inline constexpr qreal kFooterSide = 10;
inline constexpr qreal kFooterTop = 8;
inline constexpr qreal kActionsPad = 10;
// The row of the title and the price over the cover's bottom.
inline constexpr qreal kCoverRowHeight = 12 * 1.15 + 2;

inline TextStyle nameStyle()
{
    return bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kSlate));
}
inline TextStyle metaStyle()
{
    return bodyStyle(TextSize::kBadge, QFont::Normal, AppColors::color(AppColors::kGrey));
}
inline QFont badgeFont()
{
    return AppFonts::body(9, QFont::DemiBold);
}

} // namespace kiru::catalog_card
