/*
 * Lays a hero's slides side by side as page widgets and draws the row of bars that stands for
 * them. Both widgets keep two positions: a whole index that changes at once, and a fractional one
 * that an animation moves towards it and from which everything is placed or painted. The strip
 * reports a new index with currentIndexChanged and the bars report a click with barClicked.
 * Neither calls the other, so whoever holds both has to join those signals to animateTo and
 * setCurrent, and give both the same number of slides.
 */
#include "features/home/presentation/widgets/home_hero_slides.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/reduced_motion.h"
#include "features/home/presentation/widgets/home_section_parts.h"

namespace kiru {

namespace {

constexpr int kHeroStripHeight = 210;
constexpr int kHeroSlideGap = 10;
constexpr int kHeroMinColumns = 3;
constexpr int kHeroIndicatorMs = 200;
constexpr qreal kHeroBarHeight = 8;
// Kept free on both sides of a bar, so two neighbours stand 8 pixels apart.
constexpr qreal kHeroBarSpace = 4;
constexpr qreal kHeroBarCurrent = 22;
constexpr qreal kHeroBarOther = 8;
// The green "NEW" pill of a new-release teaser.
class HomeNewPill : public QWidget {
public:
    explicit HomeNewPill(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("homeNewPill"));
        // The pill lies on top of the card; without this a press on it would not reach the button
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(34, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::color(AppColors::kPickedGreen));
        // The radius is half of the fixed height of 16, which makes the ends full half circles.
        painter.drawRoundedRect(rect(), 8, 8);
        painter.setFont(AppFonts::body(9, QFont::Black));
        painter.setPen(AppColors::color(AppColors::kSurface));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("NEW"));
    }
};

} // namespace

HomeHeroBookCard::HomeHeroBookCard(const BookEntity &book, QWidget *parent) : QAbstractButton(parent), m_book(book)
{
    setObjectName(QStringLiteral("homeHeroBook"));
    // A button takes a fixed height by default; a card fills its column.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(book.title.isEmpty() ? QStringLiteral("Book") : book.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_cover = new BookCoverImage(this);
    m_cover->setRadius(8);
    m_cover->setBackground(AppColors::color(AppColors::kCoverBackground));
    m_cover->setPlaceholderSize(28);
    // The cover fills most of the card, so it has to let presses through for the button to be
    // clicked.
    m_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cover->setUrl(book.coverUrl.value_or(QString()));
    // For other books m_pill stays null, which resizeEvent checks before it moves the pill.
    if (book.isNewRelease()) {
        m_pill = new HomeNewPill(this);
        m_pill->raise();
    }
    // Uses the card's own copy of the book, as the constructor's reference may be gone by the time
    // of a click.
    connect(this, &QAbstractButton::clicked, this, [this] { openHomeBook(this, m_book); });
}

QRect HomeHeroBookCard::coverGeometry() const
{
    return m_cover->geometry();
}

// Sets aside the title's height, then fits the largest 5:7 cover in the rest and centres it. With
// a card of 200 by 210 and a font height of 18, the title takes 24 and leaves 186; the cover is
// min(200, 132) = 132 wide, 184 high and starts at x = 34. Integer division rounds down, so the
// cover never outgrows its room.
void HomeHeroBookCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    const int titleHeight = int(std::ceil(QFontMetricsF(AppFonts::body(12)).height())) + 6;
    // A card lower than its title line gets a cover of no height instead of a negative one.
    const int coverHeight = qMax(0, height() - titleHeight);
    const int coverWidth = qMin(width(), coverHeight * 5 / 7);
    const int shownHeight = coverWidth * 7 / 5;
    const int left = (width() - coverWidth) / 2;
    m_cover->setGeometry(left, 0, coverWidth, shownHeight);
    if (m_pill)
        m_pill->move(left + coverWidth - m_pill->width() - 6, 8);
}

// Draws only the title; cover and pill are child widgets that paint themselves. The font has to be
// the one resizeEvent measures, or the line would no longer fit in the height left under the
// cover.
void HomeHeroBookCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = AppFonts::body(12);
    painter.setFont(font);
    painter.setPen(AppColors::color(AppColors::kSurface));
    const QRect cover = m_cover->geometry();
    const QRectF titleBox(0, cover.bottom() + 4, width(), QFontMetricsF(font).height());
    painter.drawText(titleBox, Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(m_book.title, Qt::ElideRight, titleBox.width()));
}

HomeSlideStrip::HomeSlideStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeSlideStrip"));
    setFixedHeight(kHeroStripHeight);
    // Start and end are set as reals, here and in animateTo, because QVariantAnimation chooses how
    // to interpolate by the type of its values.
    m_motion.setStartValue(0.0);
    m_motion.setEndValue(0.0);
    connect(&m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_offset = value.toReal();
        placePages();
    });
}

// Rebuilds all pages at once. The motion stops first, so that no later step moves the new pages by
// an old offset. Deleting a page also deletes its cards, so pointers from currentCards() do not
// outlive this call.
void HomeSlideStrip::setSlides(const QList<QList<BookEntity>> &slides)
{
    m_motion.stop();
    qDeleteAll(m_pages);
    m_pages.clear();
    for (const QList<BookEntity> &slide : slides) {
        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("homeSlidePage"));
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kHeroSlideGap);
        for (const BookEntity &book : slide)
            row->addWidget(new HomeHeroBookCard(book, page), 1);
        // Fewer than three books keep the width of three columns.
        for (qsizetype i = slide.size(); i < kHeroMinColumns; ++i)
            row->addStretch(1);
        m_pages.append(page);
    }
    // An index that still exists is kept; one past the end wraps, so 5 with three slides becomes
    // 2, and with no slides it is 0. No signal tells of this change.
    if (m_index >= count())
        m_index = count() > 0 ? m_index % count() : 0;
    m_offset = m_index;
    // Pages added to a strip already on screen start hidden; this call shows the one in view.
    placePages();
}

// Wraps the index in both directions: with four slides, 4 leads to 0 and -1 to 3. The index and
// its signal come before the motion, so listeners can move along with the strip. Going from the
// last page to the first runs back through the pages between.
void HomeSlideStrip::animateTo(int index, int durationMs, QEasingCurve curve)
{
    if (count() == 0)
        return;
    index = ((index % count()) + count()) % count();
    m_index = index;
    Q_EMIT currentIndexChanged(index);
    m_motion.stop();
    // Nobody sees a hidden strip move, so it jumps to the page just as it does when animations are
    // off.
    if (animationsDisabledBySystem() || !isVisible()) {
        m_offset = index;
        placePages();
        return;
    }
    // Starts from where the pages stand now, so a move that interrupts another goes on without a
    // jump.
    m_motion.setStartValue(m_offset);
    m_motion.setEndValue(qreal(index));
    m_motion.setDuration(durationMs);
    m_motion.setEasingCurve(curve);
    m_motion.start();
}

// During a motion this gives the cards of the page being moved to, as m_index is already the
// target.
QList<HomeHeroBookCard *> HomeSlideStrip::currentCards() const
{
    if (m_index < 0 || m_index >= count())
        return {};
    return m_pages[m_index]->findChildren<HomeHeroBookCard *>();
}

void HomeSlideStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePages();
}

// Puts page i at (i - m_offset) widths. At width 300 and offset 1.25, page 1 stands at -75 and
// page 2 at 225, both visible, while page 0 at -375 and page 3 at 525 are hidden. The comparisons
// are strict, so at rest a single page is shown.
void HomeSlideStrip::placePages()
{
    const int w = width();
    for (int i = 0; i < count(); ++i) {
        const qreal x = (i - m_offset) * w;
        // Only the pages in view exist on screen (their covers load then).
        const bool inView = x > -w && x < w;
        m_pages[i]->setGeometry(int(std::lround(x)), 0, w, height());
        m_pages[i]->setVisible(inView);
    }
}

HomeSlideIndicators::HomeSlideIndicators(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeSlideIndicators"));
    setAccessibleName(QStringLiteral("Slides"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(int(kHeroBarHeight) + 8);
    m_motion.setDuration(kHeroIndicatorMs);
    connect(&m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toReal();
        update();
    });
}

// Sets the bars without animation. The size hint depends on the count, so the layout has to be
// told as well.
void HomeSlideIndicators::setCount(int count)
{
    m_count = count;
    if (m_current >= count)
        m_current = 0;
    m_position = m_current;
    updateGeometry();
    update();
}

// Does not check the range. Asking for the current bar again returns early and leaves a running
// motion alone.
void HomeSlideIndicators::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    m_motion.stop();
    if (animationsDisabledBySystem() || !isVisible()) {
        m_position = index;
        update();
        return;
    }
    m_motion.setStartValue(m_position);
    m_motion.setEndValue(qreal(index));
    m_motion.start();
}

qreal HomeSlideIndicators::barWidth(int index) const
{
    // The wide bar slides over to the new current one.
    const qreal nearness = qMax<qreal>(0, 1 - qAbs(m_position - index));
    return kHeroBarOther + (kHeroBarCurrent - kHeroBarOther) * nearness;
}

// Centres the whole row, then adds up the bars before this one. Three bars with the first current
// take 62 pixels; in a width of 100 the row starts at 19 and bar 0 at 23. Painting and clicks both
// use this box, so they agree even in mid-motion.
QRectF HomeSlideIndicators::barRect(int index) const
{
    qreal total = 0;
    for (int i = 0; i < m_count; ++i)
        total += barWidth(i) + 2 * kHeroBarSpace;
    qreal x = (width() - total) / 2;
    for (int i = 0; i < index; ++i)
        x += barWidth(i) + 2 * kHeroBarSpace;
    return QRectF(x + kHeroBarSpace, (height() - kHeroBarHeight) / 2, barWidth(index), kHeroBarHeight);
}

QSize HomeSlideIndicators::sizeHint() const
{
    const qreal total = kHeroBarCurrent + (m_count - 1) * kHeroBarOther + 2 * kHeroBarSpace * m_count;
    return QSize(int(std::ceil(qMax<qreal>(0, total))), int(kHeroBarHeight) + 8);
}

void HomeSlideIndicators::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor amber = AppColors::color(AppColors::kAmber);
    const QColor other = AppColors::withOpacity(AppColors::kSurface, 0.35);
    for (int i = 0; i < m_count; ++i) {
        // QColor keeps its channels as float.
        const auto nearness = static_cast<float>(qMax<qreal>(0, 1 - qAbs(m_position - i)));
        QColor colour;
        // Blends the four channels by the same share that barWidth uses, so colour and width
        // change together.
        colour.setRgbF(other.redF() + (amber.redF() - other.redF()) * nearness,
                       other.greenF() + (amber.greenF() - other.greenF()) * nearness,
                       other.blueF() + (amber.blueF() - other.blueF()) * nearness,
                       other.alphaF() + (amber.alphaF() - other.alphaF()) * nearness);
        painter.setBrush(colour);
        painter.drawRoundedRect(barRect(i), kHeroBarHeight / 2, kHeroBarHeight / 2);
    }
}

// Only reports the bar; the current one changes when setCurrent is called. The side margins fill
// the 8 pixels between bars, so neighbouring hit areas meet without overlapping.
void HomeSlideIndicators::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_count; ++i) {
        // A little room around each bar makes them easier to hit.
        if (barRect(i).adjusted(-kHeroBarSpace, -8, kHeroBarSpace, 8).contains(event->position())) {
            Q_EMIT barClicked(i);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace kiru

#include "moc_home_hero_slides.cpp"
