/*
 * Turns style values into Qt fonts, baseline distances and widget colours, and builds the preset
 * styles for titles and body text. font() is the base: lineAdvance() measures it when the style
 * sets no line height, and applyTextStyle() hands it to a widget. The with... methods return
 * changed copies, so a preset can be adapted without touching its source.
 */
#include "core/theme/text_style.h"

#include <QFontMetricsF>
#include <QPalette>
#include <QWidget>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/text_sizes.h"

namespace kiru {

QFont TextStyle::font() const
{
    QFont f;
    // A style without families falls back to the body face, so a default-constructed one still
    // gives a usable font.
    f.setFamilies(families.isEmpty() ? AppFonts::bodyFamilies() : families);
    AppFonts::setPixelSizeF(f, size);
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

qreal TextStyle::lineAdvance() const
{
    // Size 13 with line height 1.4 gives 18.2; zero or less asks the font's own metrics.
    if (lineHeight > 0)
        return size * lineHeight;
    return QFontMetricsF(font()).lineSpacing();
}

TextStyle TextStyle::withSize(qreal s) const
{
    TextStyle copy = *this;
    copy.size = s;
    return copy;
}

TextStyle TextStyle::withWeight(int w) const
{
    TextStyle copy = *this;
    copy.weight = w;
    return copy;
}

TextStyle TextStyle::withColor(const QColor &c) const
{
    TextStyle copy = *this;
    copy.color = c;
    return copy;
}

TextStyle TextStyle::withLineHeight(qreal h) const
{
    TextStyle copy = *this;
    copy.lineHeight = h;
    return copy;
}

void applyTextStyle(QWidget *widget, const TextStyle &style)
{
    widget->setFont(style.font());
    // An invalid colour leaves the widget's palette alone. The line height is not applied here.
    if (style.color.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, style.color);
        palette.setColor(QPalette::Text, style.color);
        palette.setColor(QPalette::ButtonText, style.color);
        widget->setPalette(palette);
    }
}

TextStyle playfairTitle(qreal size, const QColor &color)
{
    return TextStyle{AppFonts::displayFamilies(), size, QFont::Bold,
                     color.isValid() ? color : AppColors::color(AppColors::kNavy)};
}

TextStyle playfairAppBarTitle()
{
    TextStyle style = playfairTitle(TextSize::kTitle, Qt::white);
    style.letterSpacing = 0.3;
    return style;
}

TextStyle openSansBody(const QColor &color)
{
    // The values follow the field order of TextStyle, so the fifth is the line height.
    return TextStyle{AppFonts::bodyFamilies(), 13, QFont::Normal,
                     color.isValid() ? color : AppColors::color(AppColors::kSlate), 1.4};
}

TextStyle bodyStyle(qreal size, int weight, const QColor &color)
{
    return TextStyle{AppFonts::bodyFamilies(), size, weight,
                     color.isValid() ? color : AppColors::color(AppColors::kInk)};
}

} // namespace kiru
