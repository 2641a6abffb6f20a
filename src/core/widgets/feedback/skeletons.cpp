/*
 * Works out where the grey blocks of each placeholder go, as plain geometry in the view's
 * coordinates; the base class does the painting. The layouts run a y position or an index from the
 * top down and do not stop at the view's height, since painting clips the rest. They run again on
 * every frame of the animation, so they should stay cheap. Sizes are fixed pixels, except where a
 * block takes its width from the view.
 */
#include "core/widgets/feedback/skeletons.h"

#include "core/navigation/shell_insets.h"
#include "core/widgets/catalog/catalog_grid_layout.h"

namespace kiru {

namespace {

constexpr qreal kLine = 4;   // radius of text lines
constexpr qreal kBlock = 10; // radius of covers and thumbnails
constexpr qreal kCard = 12;  // radius of card outlines

// A feature card's outline in a list: 16 in from the sides, with the list's
// spacing (6 above and below each card, 4 between cards) folded into `y`.
qreal addFeatureCard(QList<SkeletonShape> &out, qreal width, qreal y, qreal contentHeight)
{
    const qreal top = y + 6;
    // The card has 14 of padding above and below its content. For y = 8 and a content height of 38
    // the card spans 14 to 80 and 90 is returned, so the next card starts at 96, 16 below this
    // one.
    const qreal height = 14 * 2 + contentHeight;
    out << SkeletonShape{QRectF(16, top, width - 32, height), kCard};
    return top + height + 6 + 4;
}

} // namespace

ShimmerCardGrid::ShimmerCardGrid(int cells, QWidget *parent) : ShimmerSkeleton(parent), m_cells(cells) {}

int ShimmerCardGrid::columns() const
{
    // Asks about the widget itself, so the column count follows the live view and not the size
    // passed to shapes().
    return catalogGridCrossAxisCount(this);
}

QList<SkeletonShape> ShimmerCardGrid::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    const QMargins pad = shellScrollInsets(ViewInsets::of(this), 16, 16);
    const int cols = columns();
    const qreal spacing = 12;
    const qreal inner = size.width() - pad.left() - pad.right();
    // The gaps lie only between cells: an inner width of 384 in 3 columns gives (384 - 24) / 3 =
    // 120. The column count must not be zero, as it divides here and in the loop.
    const qreal cellW = (inner - spacing * (cols - 1)) / cols;
    const qreal cellH = cellW * 1.89;
    // A view too narrow for its margins and gaps would give blocks of no or negative width; with
    // an empty list nothing is painted.
    if (cellW <= 0)
        return out;
    for (int i = 0; i < m_cells; ++i) {
        const int column = i % cols;
        const int row = i / cols;
        const qreal x = pad.left() + column * (cellW + spacing);
        const qreal y = pad.top() + row * (cellH + spacing);
        // The cover takes what the two text lines and their gaps leave over, 36 less than the
        // cell, so the last line ends exactly at the cell's bottom.
        const qreal coverH = cellH - 8 - 12 - 6 - 10;
        out << SkeletonShape{QRectF(x, y, cellW, coverH), kBlock}
            << SkeletonShape{QRectF(x, y + coverH + 8, cellW, 12), kLine}
            << SkeletonShape{QRectF(x, y + coverH + 8 + 12 + 6, qMin<qreal>(72, cellW), 10), kLine};
    }
    return out;
}

ShimmerListTiles::ShimmerListTiles(int rows, QWidget *parent) : ShimmerSkeleton(parent), m_rows(rows) {}

QList<SkeletonShape> ShimmerListTiles::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    const QMargins pad = shellScrollInsets(ViewInsets::of(this), 16, 16);
    const qreal inner = size.width() - pad.left() - pad.right();
    const qreal textX = pad.left() + 56 + 12;
    const qreal textW = inner - 56 - 12;
    for (int i = 0; i < m_rows; ++i) {
        const qreal y = pad.top() + i * (72 + 12);
        // Centres the two lines on the thumbnail: together they are 34 high, which leaves 19 above
        // and below within the 72.
        const qreal textY = y + (72 - 14 - 8 - 12) / 2.0;
        out << SkeletonShape{QRectF(pad.left(), y, 56, 72), 8} << SkeletonShape{QRectF(textX, textY, textW, 14), kLine}
            << SkeletonShape{QRectF(textX, textY + 14 + 8, qMin<qreal>(120, textW), 12), kLine};
    }
    return out;
}

QList<SkeletonShape> ShimmerDashboard::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    const qreal left = 20;
    const qreal inner = size.width() - 40;
    qreal y = 16;
    out << SkeletonShape{QRectF(left, y, 240, 28), 6};
    y += 28 + 16;
    // Four tiles that wrap when the width runs out.
    qreal x = left;
    for (int i = 0; i < 4; ++i) {
        // The first test keeps a row from wrapping before it has a tile, so a very narrow view
        // gets no blank row. At a width of 400 the right limit is 380: the second tile ends at
        // 330, the third would end at 490 and wraps, giving two rows of two.
        if (x > left && x + 150 > left + inner) {
            x = left;
            y += 72 + 10;
        }
        out << SkeletonShape{QRectF(x, y, 150, 72), kCard};
        x += 150 + 10;
    }
    // y is still the top of the last tile row, so this clears the tiles however many rows they
    // wrapped into.
    y += 72 + 24;
    for (int i = 0; i < 8; ++i) {
        const qreal rowHeight = 14 * 2 + 24;
        out << SkeletonShape{QRectF(left, y, inner, rowHeight), kCard};
        y += rowHeight + 8;
    }
    return out;
}

ShimmerPostList::ShimmerPostList(int posts, QWidget *parent) : ShimmerSkeleton(parent), m_posts(posts) {}

QList<SkeletonShape> ShimmerPostList::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    const QMargins pad = shellScrollInsets(ViewInsets::of(this), 12, 12);
    const qreal inner = size.width() - pad.left() - pad.right();
    // title 18, author 12, media 120, two lines of 12, 8 apart
    const qreal cardHeight = 14 * 2 + 18 + 8 + 12 + 8 + 120 + 8 + 12 + 8 + 12;
    qreal y = pad.top();
    for (int i = 0; i < m_posts; ++i) {
        // Only the outline is drawn; the parts summed above just give it its height of 234.
        out << SkeletonShape{QRectF(pad.left(), y, inner, cardHeight), kCard};
        y += cardHeight + 10;
    }
    return out;
}

QList<SkeletonShape> ShimmerQuizIntro::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    const qreal inner = size.width() - 48;
    out << SkeletonShape{QRectF(24, 24, 220, 32), 6} << SkeletonShape{QRectF(24, 24 + 32 + 16, inner, 14), kLine}
        << SkeletonShape{QRectF(24, 24 + 32 + 16 + 14 + 8, qMin<qreal>(280, inner), 14), kLine};
    // The button ends 24 above the view's bottom, but never rises above 132, which is 24 below the
    // last text line. A height of 600 puts it at 528; under 204 it stays at 132 instead of
    // covering the text.
    const qreal buttonTop = qMax<qreal>(24 + 32 + 16 + 14 + 8 + 14 + 24, size.height() - 24 - 48);
    out << SkeletonShape{QRectF(24, buttonTop, inner, 48), kCard};
    return out;
}

ShimmerRowFeatureCards::ShimmerRowFeatureCards(int cards, qreal thumbnailWidth, bool squareThumbnail, QWidget *parent)
    : ShimmerSkeleton(parent), m_cards(cards), m_thumbnailWidth(thumbnailWidth), m_square(squareThumbnail)
{
}

qreal ShimmerRowFeatureCards::thumbnailHeight() const
{
    // A width of 72 gives 72 when square and 100.8 otherwise, so the cards come out 100 or 128.8
    // high with their padding.
    return m_square ? m_thumbnailWidth : m_thumbnailWidth * 1.4;
}

QList<SkeletonShape> ShimmerRowFeatureCards::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    qreal y = 8;
    for (int i = 0; i < m_cards; ++i)
        y = addFeatureCard(out, size.width(), y, thumbnailHeight());
    return out;
}

ShimmerTextFeatureCards::ShimmerTextFeatureCards(int cards, QWidget *parent) : ShimmerSkeleton(parent), m_cards(cards)
{
}

QList<SkeletonShape> ShimmerTextFeatureCards::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    qreal y = 8;
    // Two lines of 18 and 12 with 8 between them: they are not drawn, but make each card 66 high.
    for (int i = 0; i < m_cards; ++i)
        y = addFeatureCard(out, size.width(), y, 18 + 8 + 12);
    return out;
}

QList<SkeletonShape> ShimmerHomeFeed::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    const qreal w = size.width();
    qreal y = 0;
    out << SkeletonShape{QRectF(0, y, w, 220), 0};
    y += 220 + 8 + 12;
    out << SkeletonShape{QRectF(16, y, w - 32, 48), kCard};
    y += 48 + 12;
    // The tiles do not adapt to the width: they start 84 apart and the fifth ends at 424, so a
    // narrower view cuts the row off.
    for (int i = 0; i < 5; ++i)
        out << SkeletonShape{QRectF(16 + i * (72 + 12), y, 72, 88), kCard};
    y += 88 + 20;
    out << SkeletonShape{QRectF(16, y, 160, 22), 6};
    y += 22 + 8;
    for (int i = 0; i < 4; ++i) {
        const qreal x = 16 + i * (120 + 12);
        // Cover, gap and title line share a height of 200: 182 for the cover, 8 between, 10 for
        // the line.
        out << SkeletonShape{QRectF(x, y, 120, 200 - 10 - 8), kBlock}
            << SkeletonShape{QRectF(x, y + 200 - 10, 120, 10), kLine};
    }
    return out;
}

ShimmerChatMessages::ShimmerChatMessages(int bubbles, QWidget *parent) : ShimmerSkeleton(parent), m_bubbles(bubbles) {}

QList<SkeletonShape> ShimmerChatMessages::shapes(QSize size) const
{
    QList<SkeletonShape> out;
    qreal y = 12;
    for (int i = 0; i < m_bubbles; ++i) {
        const bool left = i % 2 == 0;
        const qreal w = left ? 220 : 180;
        // Heights cycle through 44, 54 and 64 while the sides alternate, so the pattern repeats
        // only after six bubbles.
        const qreal h = 44 + 10 * (i % 3);
        // With the 6 added after each bubble, neighbours are 12 apart and the first starts at 18.
        y += 6;
        const qreal x = left ? 12 : size.width() - 12 - w;
        out << SkeletonShape{QRectF(x, y, w, h), 14};
        y += h + 6;
    }
    return out;
}

} // namespace kiru

#include "moc_skeletons.cpp"
