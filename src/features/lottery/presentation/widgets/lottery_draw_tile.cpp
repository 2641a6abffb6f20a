/*
 * Shows one draw as a single widget: the cover and the booking button are child widgets, while the
 * texts are rows painted by the tile itself. placeRows() works out, for one width, where each row
 * and the button stand and how high the tile is; measuring, painting and placing the button build
 * on it and share its last result, with `m_placedWidth` telling which width that was for. The size
 * hints are measured apart and kept. A new font or button size must go through forgetMeasures(),
 * or stale sizes stay in use.
 */
#include "features/lottery/presentation/widgets/lottery_draw_tile.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QtMath>
#include <utility>
#include <vector>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/utils/media_url.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/book_cover_image.h"
#include "features/lottery/presentation/widgets/lottery_tiles.h"
#include "features/lottery/presentation/widgets/wrapped_text.h"

namespace kiru {

namespace {

constexpr int kTileCoverWidth = 72;
// Multiplied before dividing, in whole numbers: 72 * 7 / 5 is 504 / 5, cut to 100. Dividing first
// would give 72.
constexpr int kTileCoverHeight = kTileCoverWidth * 7 / 5;
constexpr qreal kTileCoverRadius = 8;
constexpr int kTrophySize = 14;
// The texts column: beside the cover, its rows 2 apart; the winner's text
// follows the trophy after a gap of 4.
constexpr int kTextsLeft = kFeatureCardPadding + kTileCoverWidth + Spacing::kMd;
constexpr int kRowGap = Spacing::k2xs;
constexpr int kWinnerIndent = kTrophySize + Spacing::kXs;

} // namespace

// One text of the tile and its row, as last placed.
struct LotteryDrawTile::Text {
    Part part;
    WrappedText wrapped;
    // In the tile's coordinates. placeRows() writes both although it is const, since the tile
    // holds its texts by pointer.
    int top = 0;
    int height = 0;

    Text(Part p, const QString &shown, const TextStyle &style) : part(p), wrapped(shown, style) {}
};

LotteryDrawTile::LotteryDrawTile(const LotteryDrawEntity &draw, bool busy, QWidget *parent) : TileButton(parent)
{
    setObjectName(QStringLiteral("lotteryDrawTile"));
    setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white, kFeatureCardRadius);
    // Without this flag a layout would not ask heightForWidth(), and wrapped texts would not get
    // the height they need.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    m_cover = new BookCoverImage(this);
    m_cover->setObjectName(QStringLiteral("lotteryDrawCover"));
    m_cover->setCoverWidth(kTileCoverWidth);
    m_cover->setRadius(kTileCoverRadius);
    m_cover->setBackground(AppColors::color(AppColors::kHairline));
    m_cover->setPlaceholderSize(24);
    m_cover->setFixedSize(kTileCoverWidth, kTileCoverHeight);
    m_cover->move(kFeatureCardPadding, kFeatureCardPadding);
    m_cover->setUrl(resolveMediaUrl(draw.coverImageUrl.value_or(QString())));

    const QColor grey = AppColors::color(AppColors::kSlate);
    // The order of these calls is the order of the rows from the top down, and of the lines in the
    // accessible description.
    addText(Part::name, draw.drawName, playfairTitle(16, AppColors::color(AppColors::kNavy)));
    addText(Part::prize, draw.prizeTitle, bodyStyle(14, QFont::DemiBold));
    if (!draw.authorName.value_or(QString()).isEmpty())
        addText(Part::author, *draw.authorName, bodyStyle(13));
    if (draw.isOpen())
        addText(Part::status, QStringLiteral("Free entry"),
                bodyStyle(12, QFont::DemiBold, AppColors::color(AppColors::kSuccessGreen)));
    else
        addText(Part::status, draw.statusLabel(), bodyStyle(12, QFont::Normal, grey));
    if (!draw.endDate.isEmpty())
        addText(Part::ends, QStringLiteral("Ends ") + draw.endDate, bodyStyle(12, QFont::Normal, grey));
    // Tests that a count is there, not that it is above zero: a count of 0 still gives "0 tickets
    // booked".
    if (draw.totalTickets)
        addText(Part::tickets, QString::number(*draw.totalTickets) + QStringLiteral(" tickets booked"),
                bodyStyle(12, QFont::Normal, grey));
    if (draw.isDrawn() && draw.hasWinner()) {
        addText(Part::winner, QStringLiteral("Winner: ") + draw.winnerName.value_or(QString()).trimmed(),
                bodyStyle(13, QFont::Bold));
        const QColor amber = AppColors::color(AppColors::kOrange);
        m_trophy = AppIcons::glyphIcon(Glyph::kTrophy, kTrophySize, amber).pixmap(kTrophySize, kTrophySize);
    }
    // A ticket row and a booking button exclude each other. A draw that is not open and has no
    // ticket gets neither, and `m_book` stays null.
    if (draw.userTicketId) {
        addText(Part::yourTicket, QStringLiteral("Your ticket: ") + draw.userTicketNumber.value_or(QString()),
                bodyStyle(13, QFont::DemiBold, AppColors::color(AppColors::kNavy)));
    } else if (draw.isOpen()) {
        m_book = lotteryBookButton(QStringLiteral("Book free ticket"), QStringLiteral("lotteryDrawBook"));
        m_book->setParent(this);
        m_book->setEnabled(!busy);
    }

    // Painted texts are no labels a screen reader could find, so the tile tells them itself: the
    // draw's name as its name, the other rows that are not empty as its description.
    setAccessibleName(draw.drawName);
    QStringList rest;
    for (const auto &text : m_texts) {
        if (text->part != Part::name && !text->wrapped.text().isEmpty())
            rest << text->wrapped.text();
    }
    setAccessibleDescription(rest.join(QStringLiteral("\n")));
}

// Defined here because `Text` is a complete type only in this file, and deleting the texts needs
// that.
LotteryDrawTile::~LotteryDrawTile() = default;

void LotteryDrawTile::addText(Part part, const QString &text, const TextStyle &style)
{
    m_texts.push_back(std::make_unique<Text>(part, text, style));
    // Set at once, so that the first measure already uses the tile's font; textsChanged() sets it
    // again when the font changes.
    m_texts.back()->wrapped.setBaseFont(font());
}

// Gives an empty string for a part this draw has no row for.
QString LotteryDrawTile::shownText(Part part) const
{
    for (const auto &text : m_texts) {
        if (text->part == part)
            return text->wrapped.text();
    }
    return {};
}

int LotteryDrawTile::textsWidth(int width) const
{
    return qMax(0, width - kTextsLeft - kFeatureCardPadding);
}

// Stacks the rows from the top padding down, with a gap before each but the first; the button, if
// any, counts as the last row.
void LotteryDrawTile::placeRows(int width) const
{
    const int across = textsWidth(width);
    int y = kFeatureCardPadding;
    bool first = true;
    for (const auto &text : m_texts) {
        if (!first)
            y += kRowGap;
        first = false;
        text->top = y;
        // The winner's text is measured without the width the trophy and its gap take, and its row
        // is at least as high as the trophy.
        text->height = text->part == Part::winner ? qMax(kTrophySize, text->wrapped.heightAt(across - kWinnerIndent))
                                                  : text->wrapped.heightAt(across);
        y += text->height;
    }
    if (m_book) {
        if (!first)
            y += kRowGap;
        m_buttonTop = y;
        y += m_book->sizeHint().height();
    }
    const int column = y - kFeatureCardPadding;
    m_placedWidth = width;
    // The taller of cover and column decides: a column of 80 beside the cover of 100 leaves the
    // height at 100 plus the padding, a column of 130 raises it to 130 plus the padding.
    m_placedHeight = 2 * kFeatureCardPadding + qMax(kTileCoverHeight, column);
}

int LotteryDrawTile::heightForWidth(int width) const
{
    // Layouts ask at the tile's width and at its smallest in turns.
    for (const auto &[askedWidth, height] : m_heights) {
        if (askedWidth == width)
            return height;
    }
    // This may place the rows for a width the tile does not have. paintEvent() compares the widths
    // and places them again before it draws.
    if (width != m_placedWidth)
        placeRows(width);
    // Once all entries are taken, the oldest one is overwritten.
    m_heights[m_nextHeight] = {width, m_placedHeight};
    m_nextHeight = (m_nextHeight + 1) % int(m_heights.size());
    return m_placedHeight;
}

const LotteryDrawTile::Hints &LotteryDrawTile::hints() const
{
    if (m_hints)
        return *m_hints;
    // As the column of labels: as wide as its widest row, as tall as its
    // rows, and beside the cover, inside the card's padding.
    QSize preferred, minimum;
    int rows = 0;
    QSize button;
    if (m_book) {
        // Measured before the texts, though its height is added after them: the smallest width
        // reached so far is handed to each text's own minimum.
        button = m_book->sizeHint().expandedTo(m_book->minimumSizeHint());
        minimum.setWidth(button.width());
    }
    for (const auto &text : m_texts) {
        const int indent = text->part == Part::winner ? kWinnerIndent : 0;
        const QSize hint = text->wrapped.preferred();
        const QSize least = text->wrapped.minimum(hint, minimum.width() - indent);
        QSize item = hint.expandedTo(least);
        QSize smallest = least;
        if (indent) {
            item = QSize(indent + item.width(), qMax(kTrophySize, item.height()));
            smallest = QSize(indent + smallest.width(), qMax(kTrophySize, smallest.height()));
        }
        preferred = QSize(qMax(preferred.width(), item.width()), preferred.height() + item.height());
        minimum = QSize(qMax(minimum.width(), smallest.width()), minimum.height() + smallest.height());
        ++rows;
    }
    if (m_book) {
        preferred = QSize(qMax(preferred.width(), button.width()), preferred.height() + button.height());
        minimum.setHeight(minimum.height() + button.height());
        ++rows;
    }
    // One gap fewer than rows: four rows have three gaps, one row or none has no gap. card() adds
    // them to both hints.
    const int gaps = qMax(0, rows - 1) * kRowGap;
    const auto card = [gaps](const QSize &column) {
        return QSize(kTextsLeft + column.width() + kFeatureCardPadding,
                     2 * kFeatureCardPadding + qMax(kTileCoverHeight, column.height() + gaps));
    };
    m_hints = Hints{card(preferred), card(minimum)};
    return *m_hints;
}

QSize LotteryDrawTile::sizeHint() const
{
    return hints().preferred;
}

QSize LotteryDrawTile::minimumSizeHint() const
{
    return hints().minimum;
}

// No widget is -1 wide, so the next question about any width measures anew. updateGeometry() then
// has the layout around the tile ask again.
void LotteryDrawTile::forgetMeasures()
{
    m_hints.reset();
    m_placedWidth = -1;
    m_heights.fill({-1, 0});
    updateGeometry();
}

// The fonts are set first, so that whatever is measured next uses them. The repaint is asked for
// because the tile's size may turn out the same.
void LotteryDrawTile::textsChanged()
{
    for (const auto &text : m_texts)
        text->wrapped.setBaseFont(font());
    forgetMeasures();
    update();
}

void LotteryDrawTile::placeButton()
{
    // Placed again without a look at the last width, since `m_buttonTop` may stem from another
    // width a layout asked about.
    placeRows(width());
    if (!m_book)
        return;
    const int across = textsWidth(width());
    const QSize hint = m_book->sizeHint();
    const int buttonWidth = qMin(hint.width(), across);
    // Right-aligned in the texts column and never wider than it: a button of 140 in a column of
    // 200 starts 60 in, and in a column of 120 it is cut to 120 and starts at 0.
    m_book->setGeometry(kTextsLeft + across - buttonWidth, m_buttonTop, buttonWidth, hint.height());
}

void LotteryDrawTile::resizeEvent(QResizeEvent *event)
{
    TileButton::resizeEvent(event);
    placeButton();
}

void LotteryDrawTile::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        textsChanged();
    TileButton::changeEvent(event);
}

bool LotteryDrawTile::event(QEvent *event)
{
    // The button's size changed (polished with the app's style).
    if (event->type() == QEvent::LayoutRequest) {
        // This does not run in circles: updateGeometry() notifies what is around the tile, not the
        // tile itself.
        forgetMeasures();
        placeButton();
    }
    return TileButton::event(event);
}

void LotteryDrawTile::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintFrame(painter);
    if (width() != m_placedWidth)
        placeRows(width());
    const int across = textsWidth(width());
    for (const auto &text : m_texts) {
        QRect row(kTextsLeft, text->top, across, text->height);
        // Rows outside the area to repaint are skipped.
        if (!event->rect().intersects(row))
            continue;
        if (text->part == Part::winner) {
            // As a label shows a picture: at its left, centred down.
            painter.drawPixmap(row.left(), row.top() + row.height() / 2 - kTrophySize / 2, m_trophy);
            // The text starts past the trophy and so has the width placeRows() measured it for.
            row.setLeft(row.left() + kWinnerIndent);
        }
        text->wrapped.draw(painter, row);
    }
}

} // namespace kiru

#include "moc_lottery_draw_tile.cpp"
