/*
 * Turns a filled AppTheme into the text of the application's Qt style sheet. Small helpers write
 * colours, fonts and border widths as style sheet text, and buildStyleSheet puts them into
 * numbered placeholders, gathers the rules in a list and joins them. Some values come from the
 * theme, others from the AppColors constants or from literals, so a change of colour may have to
 * be made in more than one place. Rules of equal weight are settled by their order, so moving one
 * can change how a widget looks.
 */
#include <QStringList>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/text_sizes.h"

namespace kiru {

namespace {

// An opaque colour becomes #rrggbb, any other an rgba() with alpha from 0 to 255: Qt::transparent
// gives rgba(0, 0, 0, 0). An invalid QColor counts as opaque and comes out as #000000, so a theme
// colour left invalid to mean "no border" must not be passed here.
QString css(const QColor &c)
{
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString css(QRgb rgb, qreal opacity = 1.0)
{
    return css(AppColors::withOpacity(rgb, opacity));
}

// Each name is quoted so that one with spaces stays a single family. An empty list gives an empty
// string, so font() falls back to the body families first.
QString families(const QStringList &list)
{
    QStringList quoted;
    for (const QString &family : list)
        quoted << QLatin1Char('"') + family + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

// Returns bare declarations ending in a semicolon, to stand inside a rule's braces. The rules
// below insert this text in their last arg() call, so no later call searches it for placeholders.
QString font(const TextStyle &style)
{
    return QStringLiteral("font-family: %1; font-size: %2; font-weight: %3;")
        .arg(families(style.families.isEmpty() ? AppFonts::bodyFamilies() : style.families),
             AppFonts::cssSize(style.size))
        .arg(style.weight);
}

// Style sheet borders are whole pixels: a 1.6 wide border becomes 2, and the
// padding shrinks by the difference so the text does not move on focus.
int px(qreal width)
{
    // At least 1: a width of 0 or 0.3 still gives a 1 pixel line, so a rule that wants no border
    // has to say so itself.
    return qMax(1, qRound(width));
}

} // namespace

// Each chained arg() replaces the lowest numbered placeholder left, so the calls must follow the
// numbers. In a selector an attribute and a state such as :hover weigh the same, an object name
// weighs more, and between equals the later rule wins. The variant rules therefore stand after the
// plain QPushButton ones: a hovered filled button matches both QPushButton:hover and the filled
// rule, and the filled rule prevails.
QString buildStyleSheet(const AppTheme &t)
{
    using namespace AppColors;
    const InputTheme &in = t.input;
    const int pad = in.contentPadding;
    const int focusWidth = px(in.focusedBorder.width);
    QStringList s;

    s << QStringLiteral("QToolTip { color: white; background: %1; border: none; padding: 6px 8px; %2 }")
             .arg(css(kInk), font(bodyStyle(TextSize::kCaption)));

    // Buttons: a plain white button by default (dialogs, tools); kiruVariant
    // picks the theme's looks: filled (amber), primary (navy), outlined,
    // text, appBar, chip.
    s << QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 10px;"
                        " padding: 9px 16px; %3 }")
             .arg(css(kNavy), css(kHairline), font(bodyStyle(TextSize::kBody, QFont::DemiBold)));
    s << QStringLiteral("QPushButton:hover { background: %1; }").arg(css(kPageBackground));
    s << QStringLiteral("QPushButton:pressed { background: %1; }").arg(css(kHairline));
    s << QStringLiteral("QPushButton:disabled { color: %1; }").arg(css(kGrey));
    s << QStringLiteral("QPushButton:focus { outline: none; }");
    // The kiruVariant property is read when a button is polished, so one whose variant changes
    // later must be polished again. The top and left margins serve as vertical and horizontal
    // padding: QMargins(18, 14, 18, 14) becomes "padding: 14px 18px", and the right and bottom
    // margins are not read.
    const ButtonTheme &filled = t.filledButton;
    s << QStringLiteral("QPushButton[kiruVariant=\"filled\"] { background: %1; color: %2; border: none;"
                        " border-radius: %3px; padding: %4px %5px; %6 }")
             .arg(css(filled.background), css(filled.foreground))
             .arg(int(filled.radius))
             .arg(filled.padding.top())
             .arg(filled.padding.left())
             .arg(font(filled.text));
    // This colour and the pressed one are literals, not derived from filled.background, so a new
    // theme colour needs them changed too. Keep the order hover, pressed, disabled: a button held
    // down under the mouse matches the first two, and the later one wins.
    s << QStringLiteral("QPushButton[kiruVariant=\"filled\"]:hover { background: #FFCD38; }");
    s << QStringLiteral("QPushButton[kiruVariant=\"filled\"]:pressed { background: #F0B400; }");
    s << QStringLiteral("QPushButton[kiruVariant=\"filled\"]:disabled { background: %1; color: %2; }")
             .arg(css(kAmber, 0.45), css(kDeepNavy, 0.5));
    const ButtonTheme &outlined = t.outlinedButton;
    s << QStringLiteral("QPushButton[kiruVariant=\"outlined\"] { background: transparent; color: %1;"
                        " border: %2px solid %3; padding: %4px %5px; %6 }")
             .arg(css(outlined.foreground))
             .arg(px(outlined.borderWidth))
             .arg(css(outlined.border))
             .arg(outlined.padding.top())
             .arg(outlined.padding.left())
             .arg(font(outlined.text));
    s << QStringLiteral("QPushButton[kiruVariant=\"outlined\"]:hover { background: %1; }").arg(css(kNavy, 0.05));
    s << QStringLiteral("QPushButton[kiruVariant=\"primary\"] { background: %1; color: white; border: none;"
                        " padding: 12px 18px; %2 }")
             .arg(css(kNavy), font(bodyStyle(TextSize::kBody, QFont::Bold)));
    s << QStringLiteral("QPushButton[kiruVariant=\"primary\"]:hover { background: #0A4B7A; }");
    s << QStringLiteral("QPushButton[kiruVariant=\"primary\"]:pressed { background: %1; }").arg(css(kDeepNavy));
    s << QStringLiteral("QPushButton[kiruVariant=\"primary\"]:disabled { background: %1; color: %2; }")
             .arg(css(kNavy, 0.5), css(0xFFFFFFFF, 0.8));
    s << QStringLiteral("QPushButton[kiruVariant=\"text\"] { background: transparent; color: %1; border: none;"
                        " padding: 8px 10px; %2 }")
             .arg(css(kNavy), font(bodyStyle(TextSize::kBody, QFont::DemiBold)));
    s << QStringLiteral("QPushButton[kiruVariant=\"text\"]:hover { background: %1; }").arg(css(kNavy, 0.06));
    s << QStringLiteral("QPushButton[kiruVariant=\"appBar\"] { background: transparent; color: white;"
                        " border: none; padding: 6px 10px; border-radius: 8px; %1 }")
             .arg(font(bodyStyle(TextSize::kSmall, QFont::Bold)));
    s << QStringLiteral("QPushButton[kiruVariant=\"appBar\"]:hover { background: %1; }").arg(css(0xFFFFFFFF, 0.12));

    s << QStringLiteral("QPushButton[kiruVariant=\"chip\"] { background: white; color: %1; border: 1px solid %2;"
                        " border-radius: 8px; padding: 6px 12px; %3 }")
             .arg(css(kInk), css(kHairline), font(bodyStyle(TextSize::kSmall, QFont::DemiBold)));
    s << QStringLiteral("QPushButton[kiruVariant=\"chip\"]:hover { background: %1; }").arg(css(kNavy, 0.05));
    // Both %1 marks take the one argument. Standing after the hover rule, this keeps a checked
    // chip navy while the mouse is over it.
    s << QStringLiteral("QPushButton[kiruVariant=\"chip\"]:checked { background: %1; color: white; border-color: %1; }")
             .arg(css(kNavy));

    // Icon buttons.
    s << QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 8px; padding: 6px; }");
    s << QStringLiteral("QToolButton:hover { background: %1; }").arg(css(kNavy, 0.06));
    s << QStringLiteral("QToolButton:pressed { background: %1; }").arg(css(kNavy, 0.12));
    // The posts' like and comment chips: here rather than a sheet of each
    // chip's own, which is parsed again and gives every chip a style object
    // of its own to polish under (a feed builds two a card).
    s << QStringLiteral("QToolButton#postLike, QToolButton#postComment { border: none; border-radius: 20px;"
                        " padding: 6px 10px; color: %1; font-size: 13px; }")
             .arg(css(kGrey));
    s << QStringLiteral("QToolButton#postLike:hover, QToolButton#postComment:hover { background: %1; }")
             .arg(css(kPageBackground));

    // App bar: navy, flat, white title and icons.
    s << QStringLiteral("#kiruAppBar { background: %1; }").arg(css(t.appBar.background));
    // White tints, since the navy ones of the plain QToolButton rules would hardly show on the
    // navy bar. The object name in the selector makes these win.
    s << QStringLiteral("#kiruAppBar QToolButton:hover { background: %1; }").arg(css(0xFFFFFFFF, 0.12));
    s << QStringLiteral("#kiruAppBar QToolButton:pressed { background: %1; }").arg(css(0xFFFFFFFF, 0.2));

    // Tab bars sit on navy.
    s << QStringLiteral("QTabBar { background: transparent; }");
    // Every tab already has a 3px line below it, transparent, so the selected rule only has to
    // colour the line and the label does not move up.
    s << QStringLiteral("QTabBar::tab { background: transparent; color: %1; padding: 12px 16px;"
                        " border: none; border-bottom: 3px solid transparent; %2 }")
             .arg(css(t.tabBar.unselectedLabel.color), font(t.tabBar.unselectedLabel));
    s << QStringLiteral("QTabBar::tab:selected { color: %1; border-bottom-color: %2; %3 }")
             .arg(css(t.tabBar.selectedLabel.color), css(t.tabBar.indicator), font(t.tabBar.selectedLabel));

    // Input fields.
    s << QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox {"
                        " background: %1; color: %2; border: %3px solid %4; border-radius: %5px;"
                        " padding: %6px %6px; selection-background-color: %7; selection-color: white; %8 }")
             .arg(css(in.fill), css(kInk))
             .arg(px(in.enabledBorder.width))
             .arg(css(in.enabledBorder.color))
             .arg(int(in.enabledBorder.radius))
             .arg(pad)
             .arg(css(kNavy), font(bodyStyle(TextSize::kBody)));
    // The text stays put because border and padding keep the same sum. In the light theme that is
    // 1 + 14 = 15 at rest; on focus 1.6 rounds to 2, the padding becomes 14 - (2 - 1) = 13, and 2
    // + 13 = 15 again.
    s << QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus, QSpinBox:focus,"
                        " QDoubleSpinBox:focus { border: %1px solid %2; padding: %3px %3px; }")
             .arg(focusWidth)
             .arg(css(in.focusedBorder.color))
             .arg(pad - (focusWidth - px(in.enabledBorder.width)));
    s << QStringLiteral("QLineEdit:disabled, QComboBox:disabled { color: %1; border-color: %2; }")
             .arg(css(kGrey), css(in.disabledBorder.color));
    // Weighs the same as the :focus and :disabled rules above and follows them, so a field in
    // error keeps the error colour in both states. It replaces the colour alone, so the wider
    // focus border remains. Like kiruVariant, the property needs a new polish when it changes.
    s << QStringLiteral("QLineEdit[kiruError=\"true\"], QComboBox[kiruError=\"true\"] { border-color: %1; }")
             .arg(css(in.errorBorder.color));
    s << QStringLiteral("QComboBox { padding-right: 36px; }");
    s << QStringLiteral("QComboBox::drop-down { border: none; width: 32px; subcontrol-origin: padding;"
                        " subcontrol-position: center right; }");
    s << QStringLiteral("QComboBox::down-arrow { image: url(:/ui/chevron_down.svg); width: 14px; height: 14px; }");
    s << QStringLiteral("QComboBox QAbstractItemView { background: white; border: 1px solid %1; outline: 0;"
                        " padding: 4px; selection-background-color: %2; selection-color: %3; }")
             .arg(css(kHairline), css(kNavy, 0.08), css(kInk));
    s << QStringLiteral("QComboBox QAbstractItemView::item { min-height: 32px; padding: 0 8px; }");

    // Check boxes.
    s << QStringLiteral("QCheckBox { spacing: 8px; color: %1; }").arg(css(kInk));
    s << QStringLiteral("QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid %1; border-radius: 4px;"
                        " background: white; }")
             .arg(css(kGrey));
    // A styled indicator loses the style's own tick, so the checked state has to bring an image.
    // The error rule that follows weighs the same and changes just the border: a ticked box in
    // error stays navy inside an error coloured border.
    s << QStringLiteral("QCheckBox::indicator:checked { background: %1; border-color: %1;"
                        " image: url(:/ui/check_white.svg); }")
             .arg(css(kNavy));
    // A box a form refused (one that must be ticked).
    s << QStringLiteral("QCheckBox[kiruError=\"true\"]::indicator { border-color: %1; }")
             .arg(css(in.errorBorder.color));

    // Cards and dividers.
    s << QStringLiteral("QFrame[kiruRole=\"card\"] { background: %1; border: %2px solid %3; border-radius: %4px; }")
             .arg(css(t.card.color))
             .arg(px(t.card.border.width))
             .arg(css(t.card.border.color))
             .arg(int(t.card.radius));
    s << QStringLiteral("QFrame[kiruRole=\"divider\"] { background: %1; border: none; min-height: 1px;"
                        " max-height: 1px; }")
             .arg(css(t.divider));

    // Scroll areas and slim scroll bars.
    s << QStringLiteral("QScrollArea { border: none; background: transparent; }");
    s << QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }");
    s << QStringLiteral("QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }");
    // The 10px bar less a 2px margin on each side leaves 6px, so a 3px radius rounds the ends of
    // the handle fully. The minimum lengths keep it large enough to grab when the content is very
    // long: min-height for vertical bars, min-width for horizontal ones.
    s << QStringLiteral("QScrollBar::handle { background: %1; border-radius: 3px; min-height: 32px;"
                        " min-width: 32px; }")
             .arg(css(kInk, 0.22));
    s << QStringLiteral("QScrollBar::handle:hover { background: %1; }").arg(css(kInk, 0.38));
    s << QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }");
    s << QStringLiteral("QScrollBar::add-page, QScrollBar::sub-page { background: none; }");

    // Menus.
    s << QStringLiteral("QMenu { background: white; border: 1px solid %1; padding: 6px; }").arg(css(kHairline));
    s << QStringLiteral("QMenu::item { padding: 8px 18px; color: %1; }").arg(css(kInk));
    // Here :selected means the entry under the mouse or the keyboard cursor, not a checked one.
    s << QStringLiteral("QMenu::item:selected { background: %1; }").arg(css(kNavy, 0.06));
    s << QStringLiteral("QMenu::separator { height: 1px; background: %1; margin: 4px 8px; }").arg(css(kHairline));

    return s.join(QLatin1Char('\n'));
}

} // namespace kiru
