/*
 * Shows one of three bodies for the seller's other listings: a spinner, a line of text or a
 * scrolling strip of tiles. setListings compares its input with the last one shown, and on a
 * change drops the old body through clear() and builds a new one into m_current. The tiles are
 * children of that body, and m_tiles only points to them, so the two must be reset together. A
 * tile's click or key press passes its book id to the callback given to the constructor, which
 * must hold a callable target.
 */
#include "features/books/presentation/widgets/seller_other_books.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/frame_ticker.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/images/image_painting.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/books/presentation/widgets/book_detail_badges.h"

namespace kiru {

namespace {

using namespace AppColors;

// The strip's vertical scroll bar is off, so the cover, title, price and any horizontal bar have
// to fit in this height.
constexpr int kStripHeight = 210;
constexpr int kTileWidth = 110;
constexpr int kTileGap = 12;

// The spinner keeps no angle of its own: each frame only asks for a repaint, and paintEvent draws
// from the shared ticker's clock.
class SmallSpinner : public QWidget {
public:
    SmallSpinner()
    {
        setObjectName(QStringLiteral("sellerOtherBooksLoading"));
        setAccessibleName(QStringLiteral("Loading"));
        setFixedSize(28, 28);
    }

protected:
    void showEvent(QShowEvent *) override
    {
        // Frames run only between show and hide, so a hidden spinner causes no repaints.
        m_frames.start(this, [this] { update(); });
    }
    void hideEvent(QHideEvent *) override { m_frames.stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintSpinner(painter, QRectF(rect()).center(), 20, 2, color(kNavy), FrameTicker::instance().nowMs());
    }

private:
    FrameSubscription m_frames;
};

// One listing of the strip; a click, Enter or Space opens it. Screen
// readers meet it as a button named by the book's title and price.
class Tile : public QWidget, public AccessibleFace {
public:
    // m_face holds the title first and the price last. The price label below reads m_face.last(),
    // so the text on screen and the one read aloud stay the same; keep the price at the end.
    Tile(const BookEntity &book, std::function<void()> open)
        : m_face{book.title, formatPriceDisplay(book.price, book.isNegotiable)}, m_open(std::move(open))
    {
        setObjectName(QStringLiteral("sellerOtherBook"));
        setAccessibleRole(this, QAccessible::Button);
        setFixedWidth(kTileWidth);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto *cover = new BookCoverImage;
        cover->setCoverWidth(kTileWidth);
        cover->setRadius(10);
        cover->setPlaceholderSize(28);
        cover->setUrl(book.coverUrl.value_or(QString()));
        if (book.category && !book.category->isEmpty()) {
            // The badge lies on top of the cover as its child, outside any layout, so it has to be
            // sized and placed by hand. Its width is capped at 110 - 12 = 98, which leaves 6 px on
            // either side.
            auto *badge = new CategoryBadge(*book.category, color(kNavy), Qt::white, true, cover);
            badge->setMaximumWidth(kTileWidth - 12);
            badge->resize(badge->sizeHint().boundedTo(badge->maximumSize()));
            badge->move(6, 6);
        }
        auto *title = new QLabel;
        title->setTextFormat(Qt::PlainText);
        applyTextStyle(title, bodyStyle(12.5, QFont::DemiBold, color(kInk)));
        // The style must be applied first, since eliding measures with the label's current font.
        // The tooltip keeps the full title within reach when the end is cut.
        title->setText(title->fontMetrics().elidedText(book.title, Qt::ElideRight, kTileWidth));
        setPlainToolTip(title, book.title);
        auto *price = new QLabel(m_face.last());
        price->setTextFormat(Qt::PlainText);
        applyTextStyle(price, bodyStyle(TextSize::kCaption, QFont::Bold, color(kNavy)));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(Spacing::kXs);
        column->addWidget(cover);
        column->addSpacing(Spacing::k2xs);
        column->addWidget(title);
        column->addWidget(price);
        column->addStretch();
    }

    QStringList accessibleFaceTexts() const override { return m_face; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release counts only inside the tile, so dragging off it before letting go cancels
        // the click.
        if (rect().contains(event->position().toPoint()))
            m_open();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        // Auto-repeat is skipped so that holding Enter opens the listing once. Whatever is not
        // handled here goes to QWidget, which lets the parents have it.
        if (!event->isAutoRepeat() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space))
            m_open();
        else
            QWidget::keyPressEvent(event);
    }

private:
    QStringList m_face; // the title and the price
    std::function<void()> m_open;
};

} // namespace

SellerOtherBooks::SellerOtherBooks(std::function<void(int)> open, QWidget *parent)
    : QWidget(parent), m_open(std::move(open))
{
    setObjectName(QStringLiteral("sellerOtherBooks"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The tile pointers go first because their widgets die with m_current. deleteLater leaves the old
// body alive until control returns to the event loop, so a tile whose click leads to a rebuild is
// not destroyed inside its own handler.
void SellerOtherBooks::clear()
{
    m_tiles.clear();
    if (m_current) {
        layout()->removeWidget(m_current);
        m_current->deleteLater();
        m_current = nullptr;
    }
}

void SellerOtherBooks::setListings(bool loading, const QList<BookEntity> &books)
{
    // m_shown covers the first call: setListings(false, {}) equals the members' initial values,
    // and without the flag it would return here and leave the widget blank.
    if (m_shown && loading == m_loading && books == m_books)
        return;
    m_shown = true;
    m_loading = loading;
    m_books = books;
    clear();

    // Loading matters only while there is nothing to show; listings already at hand stay visible
    // as a strip during a reload.
    if (books.isEmpty() && loading) {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, Spacing::kSm, 0, Spacing::kSm);
        row->addStretch();
        row->addWidget(new SmallSpinner);
        row->addStretch();
        m_current = box;
    } else if (books.isEmpty()) {
        auto *none = new QLabel(QStringLiteral("No other listings from this seller."));
        none->setObjectName(QStringLiteral("sellerOtherBooksNone"));
        none->setTextFormat(Qt::PlainText);
        applyTextStyle(none, bodyStyle(TextSize::kSmall, QFont::Normal, color(kGrey)));
        m_current = none;
    } else {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("sellerOtherBooksStrip"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFixedHeight(kStripHeight);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->viewport()->setAutoFillBackground(false);
        auto *strip = new QWidget;
        strip->setAutoFillBackground(false);
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kTileGap);
        for (const BookEntity &book : books) {
            // The id is copied for the lambda, as `book` refers to the caller's list. Capturing
            // `this` holds because the tiles are descendants of this widget.
            const int bookId = book.bookId;
            auto *tile = new Tile(book, [this, bookId] { m_open(bookId); });
            row->addWidget(tile);
            m_tiles.append(tile);
        }
        // Takes up the spare width, so a few tiles stay at the left: three need 3 * 110 + 2 * 12 =
        // 354 px.
        row->addStretch();
        scroll->setWidget(strip);
        // QScrollArea::setWidget turns the widget's background filling on, so it has to be
        // switched off again after that call.
        strip->setAutoFillBackground(false);
        scroll->setWidgetResizable(true);
        m_current = scroll;
    }
    layout()->addWidget(m_current);
}

bool SellerOtherBooks::showsProgress() const
{
    // The spinner sits inside a box with stretches, so it is searched for among the body's
    // descendants; the "none" label below is the body itself and is matched by its own name.
    return m_current && m_current->findChild<QWidget *>(QStringLiteral("sellerOtherBooksLoading"));
}

bool SellerOtherBooks::showsNone() const
{
    return m_current && m_current->objectName() == QLatin1String("sellerOtherBooksNone");
}

int SellerOtherBooks::tileCount() const
{
    return int(m_tiles.size());
}

QWidget *SellerOtherBooks::tile(int index) const
{
    // QList::value gives nullptr for an index out of range, so callers must check the result.
    return m_tiles.value(index);
}

} // namespace kiru

#include "moc_seller_other_books.cpp"
