#pragma once

#include <QColor>
#include <QMap>
#include <QMargins>
#include <QPalette>
#include <QString>

#include "core/theme/text_style.h"

class QApplication;

namespace kiru {

// The roles of the type scale.
enum class TextRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    labelLarge,
    labelMedium,
    labelSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
};

// An outlined field border with rounded corners.
struct FieldBorder {
    QColor color;
    qreal width = 1;
    qreal radius = 12;
    bool operator==(const FieldBorder &) const = default;
};

struct AppBarTheme {
    QColor background;
    QColor foreground;
    qreal elevation = 0;
    bool centerTitle = false;
    TextStyle titleStyle;
    TextStyle toolbarTextStyle;
};

struct TabBarTheme {
    QColor indicator;
    QColor dividerColor; // transparent: no divider
    TextStyle selectedLabel;
    TextStyle unselectedLabel;
};

struct ButtonTheme {
    QColor background; // transparent for outlined buttons
    QColor foreground;
    QColor border; // invalid when the button has none
    qreal borderWidth = 0;
    qreal radius = 10;
    QMargins padding;
    TextStyle text;
};

struct InputTheme {
    QColor fill;
    int contentPadding = 14;
    FieldBorder border, enabledBorder, disabledBorder, focusedBorder, errorBorder, focusedErrorBorder;
    TextStyle label, floatingLabel, hint, helper, error;
    int helperMaxLines = 3;
    int errorMaxLines = 3;
    QColor iconColor;
};

struct CardTheme {
    QColor color;
    qreal elevation = 0;
    qreal radius = 12;
    FieldBorder border;
};

struct NavigationBarTheme {
    QColor background;
    QColor indicator;
    TextStyle selectedLabel;
    TextStyle unselectedLabel;
    qreal iconSize = 22;
    QColor selectedIcon;
    QColor unselectedIcon;
};

// The one visual theme of the app. There is no dark theme and no switch:
// `light()` builds it anew on each call and `install` applies it to the whole
// application (fonts, style, palette and the one application style sheet).
struct AppTheme {
    QColor primary, onPrimary, secondary, onSecondary, surface, scaffoldBackground, error;
    QPalette palette;
    QMap<TextRole, TextStyle> text;
    AppBarTheme appBar;
    TabBarTheme tabBar;
    ButtonTheme floatingAction;
    ButtonTheme filledButton;
    ButtonTheme outlinedButton;
    InputTheme input;
    CardTheme card;
    QColor divider;
    NavigationBarTheme navigationBar;
    QString styleSheet;

    static AppTheme light();
    // Applies the theme to the application. Call once the QApplication exists
    // and before any window is shown.
    static void install(QApplication &app);

    TextStyle style(TextRole role) const { return text.value(role); }
};

// The field border of the input theme: radius 12, 1 wide unless given.
FieldBorder fieldBorder(const QColor &color, qreal width = 1);

// The application style sheet for a theme (built by AppTheme::light).
QString buildStyleSheet(const AppTheme &theme);

} // namespace kiru
