#pragma once

#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/theme/text_style.h"

class QPainter;
class QRect;

namespace kiru {

// A text laid out as a word-wrapped plain-text label lays out its text: the
// same line breaks, line positions and measures, so a widget that paints a
// column of these is as tall and as wide as the labels were. The lines are
// broken once per width: breaking them shapes the text again, which labels
// did for every size they were asked.
class WrappedText {
public:
    WrappedText(QString text, TextStyle style);
    WrappedText(const WrappedText &) = delete;
    WrappedText &operator=(const WrappedText &) = delete;

    const QString &text() const { return m_text; }

    // The style's font over the widget's; call again when that changes.
    void setBaseFont(const QFont &base);

    // The widest line and the height at a width. A left-to-right text keeps
    // its unbroken lines at every width they fit in, and the last few other
    // widths are remembered: layouts ask for the height at a widget's width
    // and at its smallest in turns.
    QSizeF sizeAt(int width);
    int heightAt(int width);

    // A label's preferred size: a width of 80 average characters, halved
    // while the text stays short, and quartered while it is one line.
    QSize preferred();
    // A label's smallest size: its longest word across, and one line (or
    // its preferred height when that is less) down. The longest word is
    // measured only when it could be wider than `atLeast` (it is never
    // wider than the unbroken text).
    QSize minimum(const QSize &preferredSize, int atLeast);

    // Draws the lines in a row as a label of that size does: centred down,
    // and cut to the row when a word is wider than it.
    void draw(QPainter &painter, const QRect &row);

private:
    bool isRightToLeft() const { return m_text.isRightToLeft(); }
    // The lines for drawing at a width.
    void breakForDrawing(int width);
    // Breaks the lines as Qt's text drawing does: each line's top on a
    // whole pixel, the font's leading between lines.
    void breakAt(int width);

    static constexpr std::size_t kRemembered = 4;

    QString m_text;
    TextStyle m_style;
    QFont m_font;
    QTextLayout m_layout;
    int m_brokenAt = -1;
    QSizeF m_natural;   // the widest line and the height at `m_brokenAt`
    QSizeF m_unbroken;  // the same at a width that breaks no line
    int m_fitsFrom = 0; // the narrowest width that breaks no line
    std::vector<std::pair<int, QSizeF>> m_measured;
};

} // namespace kiru
