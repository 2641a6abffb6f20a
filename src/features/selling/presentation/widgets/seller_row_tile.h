#pragma once

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace kiru {

struct TextStyle;

// What a narrow-window row of the seller's lists shows: a small cover (or a
// placeholder with an icon when there is none), the title in the serif face,
// a second line, an optional grey third line, and an optional button at the
// right (the row takes it).
struct SellerRowTileData {
    std::optional<QString> coverUrl;
    char16_t placeholderIcon = 0;
    QString title;
    QString secondLine;
    std::optional<QString> greyLine;
    QWidget *trailing = nullptr;
};

// Whether the seller's lists show a grid of cards (a window at least 900
// wide) rather than rows.
bool sellerListIsWide(const QWidget *page);

// The row as a tappable feature card.
QWidget *sellerRowTile(const SellerRowTileData &data, std::function<void()> onTap);

// A feature card around `child`, tappable when given an action, whose
// button reads `name` to screen readers.
QWidget *namedFeatureCard(QWidget *child, const QString &name, std::function<void()> onTap);

// A plain-text label of a row, word-wrapped, in the given style.
QLabel *sellerTileText(const QString &text, const TextStyle &style, const QString &objectName);

// The icon button of a row (a glyph with a tool tip).
QWidget *sellerRowIconButton(char16_t icon, const QString &toolTip, const QString &objectName,
                             std::function<void()> onPressed);

} // namespace kiru
