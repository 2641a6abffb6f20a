/*
 * Builds the light theme as a plain value and applies it to the application. light() fills the
 * colours, the palette and the type scale first, then the look of each kind of widget, and ends by
 * having buildStyleSheet render those values as text. install() takes one such theme and hands its
 * base font, palette and sheet to QApplication, which keeps its own copies, so the theme itself
 * can be dropped afterwards. Palette and sheet describe the same look separately, so a change to
 * one often needs the other changed as well.
 */
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTabBar>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/tab_bar_setup.h"
#include "core/theme/text_sizes.h"

namespace kiru {

namespace {

using namespace AppColors;

// One row of the table below. The ratios there are written with a decimal, as in 20.0 / 14 = 1.43,
// because whole number division would give 1.
struct ScaleEntry {
    TextRole role;
    qreal size;
    qreal lineHeight; // as a multiple of the size
    int weight;
};

// The toolkit's standard type scale (sizes, line heights and weights).
constexpr ScaleEntry kTypeScale[] = {
    {TextRole::displayLarge, 57, 64.0 / 57, QFont::Normal},   {TextRole::displayMedium, 45, 52.0 / 45, QFont::Normal},
    {TextRole::displaySmall, 36, 44.0 / 36, QFont::Normal},   {TextRole::headlineLarge, 32, 40.0 / 32, QFont::Normal},
    {TextRole::headlineMedium, 28, 36.0 / 28, QFont::Normal}, {TextRole::headlineSmall, 24, 32.0 / 24, QFont::Normal},
    {TextRole::titleLarge, 22, 28.0 / 22, QFont::Normal},     {TextRole::titleMedium, 16, 24.0 / 16, QFont::Medium},
    {TextRole::titleSmall, 14, 20.0 / 14, QFont::Medium},     {TextRole::labelLarge, 14, 20.0 / 14, QFont::Medium},
    {TextRole::labelMedium, 12, 16.0 / 12, QFont::Medium},    {TextRole::labelSmall, 11, 16.0 / 11, QFont::Medium},
    {TextRole::bodyLarge, 16, 24.0 / 16, QFont::Normal},      {TextRole::bodyMedium, 14, 20.0 / 14, QFont::Normal},
    {TextRole::bodySmall, 12, 16.0 / 12, QFont::Normal},
};

// Fills every role from the table in the body face, then overrides some of them. The table has to
// hold all the roles named further down, since text[role] would quietly create an empty style for
// one that is absent. labelMedium and labelSmall keep their table values.
QMap<TextRole, TextStyle> buildTextTheme()
{
    QMap<TextRole, TextStyle> text;
    for (const ScaleEntry &entry : kTypeScale)
        text.insert(entry.role,
                    TextStyle{AppFonts::bodyFamilies(), entry.size, entry.weight, color(kInk), entry.lineHeight});

    // Size and line height stay as the table set them: titleLarge goes from Normal to Bold in the
    // display face but remains 22 with a ratio of 28.0 / 22.
    auto displayFace = [&](TextRole role, int weight) {
        TextStyle &style = text[role];
        style.families = AppFonts::displayFamilies();
        style.weight = weight;
        style.color = color(kInk);
    };
    for (TextRole role : {TextRole::displayLarge, TextRole::displayMedium, TextRole::headlineLarge,
                          TextRole::headlineMedium, TextRole::titleLarge})
        displayFace(role, QFont::Bold);
    for (TextRole role : {TextRole::displaySmall, TextRole::headlineSmall})
        displayFace(role, QFont::DemiBold);
    // These keep the body face and go from Medium to DemiBold.
    for (TextRole role : {TextRole::titleMedium, TextRole::titleSmall, TextRole::labelLarge}) {
        text[role].weight = QFont::DemiBold;
        text[role].color = color(kInk);
    }
    text[TextRole::bodyLarge].color = color(kInk);
    text[TextRole::bodyMedium].color = color(kInk);
    text[TextRole::bodySmall].color = color(kSlate);
    return text;
}

QPalette buildPalette()
{
    QPalette palette;
    const QColor ink = color(kInk);
    palette.setColor(QPalette::Window, color(kPageBackground));
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Base, color(kSurface));
    palette.setColor(QPalette::AlternateBase, color(kPageBackground));
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::PlaceholderText, color(kGrey));
    palette.setColor(QPalette::Button, color(kSurface));
    palette.setColor(QPalette::ButtonText, ink);
    palette.setColor(QPalette::Highlight, color(kNavy));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, color(kNavy));
    palette.setColor(QPalette::ToolTipBase, color(kInk));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Light, color(kSurface));
    palette.setColor(QPalette::Midlight, color(kHairline));
    palette.setColor(QPalette::Mid, color(kHairline));
    palette.setColor(QPalette::Dark, color(kGrey));
    // setColor without a group writes to every group, the disabled one included. These three must
    // therefore come after the general colours, which would otherwise overwrite the grey with ink.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, color(kGrey));
    palette.setColor(QPalette::Disabled, QPalette::Text, color(kGrey));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, color(kGrey));
    return palette;
}

} // namespace

FieldBorder fieldBorder(const QColor &c, qreal width)
{
    return FieldBorder{c, width, 12};
}

AppTheme AppTheme::light()
{
    AppTheme theme;
    theme.primary = color(kNavy);
    theme.onPrimary = Qt::white;
    theme.secondary = color(kAmber);
    theme.onSecondary = color(kDeepNavy);
    theme.surface = color(kSurface);
    theme.scaffoldBackground = color(kPageBackground);
    theme.error = color(kErrorRed);
    theme.palette = buildPalette();
    theme.text = buildTextTheme();

    theme.appBar.background = color(kNavy);
    theme.appBar.foreground = Qt::white;
    theme.appBar.elevation = 0;
    theme.appBar.centerTitle = false;
    theme.appBar.titleStyle = playfairAppBarTitle();
    theme.appBar.toolbarTextStyle = bodyStyle(TextSize::kBody, QFont::DemiBold, Qt::white);

    theme.tabBar.indicator = color(kAmber);
    theme.tabBar.dividerColor = Qt::transparent;
    theme.tabBar.selectedLabel = bodyStyle(TextSize::kBody, QFont::Bold, Qt::white);
    theme.tabBar.unselectedLabel = bodyStyle(TextSize::kBody, QFont::DemiBold, withOpacity(0xFFFFFFFF, 0.72));

    // The values follow the member order of ButtonTheme: background, foreground, border, border
    // width, radius, padding, text. The invalid QColor() with width 0 stands for no border.
    theme.floatingAction = ButtonTheme{color(kAmber),
                                       color(kDeepNavy),
                                       QColor(),
                                       0,
                                       16,
                                       QMargins(16, 16, 16, 16),
                                       bodyStyle(TextSize::kBody, QFont::Bold, color(kDeepNavy))};
    // QMargins goes left, top, right, bottom: 18 at the sides, 14 above and below.
    theme.filledButton = ButtonTheme{color(kAmber),
                                     color(kDeepNavy),
                                     QColor(),
                                     0,
                                     10,
                                     QMargins(18, 14, 18, 14),
                                     bodyStyle(TextSize::kBody, QFont::Bold, color(kDeepNavy))};
    theme.outlinedButton = ButtonTheme{Qt::transparent,
                                       color(kNavy),
                                       color(kNavy),
                                       1,
                                       10,
                                       QMargins(18, 10, 18, 10),
                                       bodyStyle(TextSize::kBody, QFont::DemiBold, color(kNavy))};

    InputTheme &input = theme.input;
    input.fill = color(kSurface);
    input.contentPadding = 14;
    // The three share one look, so a disabled field is told apart by the grey text its style sheet
    // rule gives it, not by its border.
    input.border = input.enabledBorder = input.disabledBorder = fieldBorder(color(kHairline));
    input.focusedBorder = fieldBorder(color(kNavy), 1.6);
    input.errorBorder = fieldBorder(color(kErrorRed));
    input.focusedErrorBorder = fieldBorder(color(kErrorRed), 1.6);
    input.label = bodyStyle(14.5, QFont::Normal, color(kSlate));
    input.floatingLabel = bodyStyle(TextSize::kBody, QFont::DemiBold, color(kNavy));
    input.hint = bodyStyle(TextSize::kBody, QFont::Normal, color(kGrey));
    input.helper = bodyStyle(TextSize::kCaption, QFont::Normal, color(kGrey));
    input.error = bodyStyle(TextSize::kCaption, QFont::DemiBold, color(kErrorRed));
    input.iconColor = color(kGrey);

    // In order: colour, elevation, radius, border. The style sheet rounds the card by the radius
    // given here, not by the one inside the border; both are 12, so change them together.
    theme.card = CardTheme{color(kSurface), 0, 12, fieldBorder(color(kHairline))};
    theme.divider = color(kHairline);

    NavigationBarTheme &nav = theme.navigationBar;
    nav.background = color(kSurface);
    nav.indicator = withOpacity(kAmber, 0.20);
    nav.selectedLabel = bodyStyle(TextSize::kBadge, QFont::DemiBold, color(kNavy));
    nav.unselectedLabel = bodyStyle(TextSize::kBadge, QFont::DemiBold, color(kGrey));
    nav.iconSize = 22;
    nav.selectedIcon = color(kNavy);
    nav.unselectedIcon = color(kNavIconGrey);

    // Has to come after all the assignments above: the sheet is finished text, and a field set
    // later would not reach it.
    theme.styleSheet = buildStyleSheet(theme);
    return theme;
}

// The tab bar hook goes in first, so it is in place for bars polished from then on. A second call
// adds no second hook, because the name is already taken, but applies everything else anew. If the
// Fusion style cannot be created, the current style stays.
void AppTheme::install(QApplication &app)
{
    // The selected tab is set bolder than the others (the tab bar rule of
    // the style sheet), so a tab bar needs more room when the selection
    // moves to a longer label. Qt lays the tabs out again but never asks the
    // bar's layout for that room: the bar would scroll and cut its first
    // tab. Every tab bar asks again on each change of its selection.
    setUpEveryTabBar(app, QStringLiteral("kiruTabBarRoomKeeper"), [](QTabBar *bar) {
        // updateGeometry tells the layout that the bar's size hint may have changed. The bar is
        // also the context of the connection, which ends with it, so the captured pointer is not
        // used after the bar is gone.
        QObject::connect(bar, &QTabBar::currentChanged, bar, [bar] { bar->updateGeometry(); });
    });
    // Comes before light(), whose text styles name the font families, and before the first QFont
    // is made from them.
    AppFonts::load();
    // One style on every platform, so the style sheet draws the same
    // everywhere (and offscreen snapshots match the desktop).
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    const AppTheme theme = light();
    // The base font, for widgets that no font rule of the style sheet covers: body face, size 14,
    // normal weight.
    QApplication::setFont(theme.style(TextRole::bodyMedium).font());
    QApplication::setPalette(theme.palette);
    app.setStyleSheet(theme.styleSheet);
}

} // namespace kiru
