/*
 * Draws one event as a clickable card, partly by its own painting and partly through child widgets
 * for the cover, the badges and the countdown. setEvent turns the event into ready texts, hands
 * them to the children and asks for a repaint, so painting never reads the event itself.
 * placeChildren and paintEvent each work out the vertical positions from the same constants and
 * the same wrapped title, and must stay in step or the countdown would overlap the painted rows. A
 * card can be given another event at any time, as setEvent resets what it shows.
 */
#include "features/events/presentation/widgets/event_list_card.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QPixmap>
#include <QResizeEvent>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/events/event_countdown.h"
#include "core/widgets/images/kiru_network_image.h"
#include "core/widgets/text_lines.h"
#include "features/events/presentation/widgets/event_texts.h"

namespace kiru {

namespace {

// These sizes feed the card's height, the countdown's position and the painted rows. The gaps of
// 8, 6 and 4 are written out again in placeChildren and paintEvent, so a change to one belongs in
// the others too.
constexpr int kEventCardRadius = 14;
constexpr int kEventCardPadX = 14;
constexpr int kEventCardPadTop = 12;
constexpr int kEventCardTitleLine = 24;
constexpr int kEventCardCountdownBox = 22;
constexpr int kEventCardMetaRow = 18;
// Below the picture: padding, two title lines, the countdown and three
// rows with their gaps.
constexpr int kEventCardTextBlock = kEventCardPadTop + 2 * kEventCardTitleLine + 8 + kEventCardCountdownBox + 6 +
                                    kEventCardMetaRow + 2 * (4 + kEventCardMetaRow) + 14;
const QRgb kEventFreeGreen = 0xFF198754;

// Shared by placeChildren and paintEvent, so both wrap the title into the same number of lines.
TextStyle eventCardTitleStyle()
{
    return playfairTitle(18);
}

void paintEventBadge(QPainter &painter, const QString &text, const QPointF &at, bool alignRight, const QColor &fill)
{
    QFont font = bodyStyle(11, QFont::Bold).font();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 16, metrics.height() + 6);
    // `at` is the top left corner, or the top right one when alignRight is set. With at.x() 304
    // and a box 60 wide, the badge runs from 244 to 304 and longer texts grow to the left.
    const QRectF box(alignRight ? at.x() - size.width() : at.x(), at.y(), size.width(), size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

void paintEventMetaRow(QPainter &painter, const QRectF &row, char16_t glyph, const QString &text)
{
    const QColor grey = AppColors::color(AppColors::kGrey);
    AppIcons::paintGlyph(painter, QRectF(row.left(), row.center().y() - 7, 14, 14), glyph, grey);
    const QFont font = bodyStyle(12.5).font();
    painter.setFont(font);
    painter.setPen(grey);
    // The 14 px glyph and a 6 px gap come before the text. What does not fit in the remaining
    // width is cut with an ellipsis, as a row has a single line.
    const QRectF textBox = row.adjusted(20, 0, 0, 0);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(text, Qt::ElideRight, textBox.width()));
}

// The orange stand-in of a card without a cover, with the card's rounded
// top corners: drawn once per size, as gradients and clipping cost most of a
// card's paint.
QPixmap eventStandInPicture(int side, qreal ratio)
{
    static QHash<QPair<int, int>, QPixmap> drawn;
    // The ratio is keyed as a whole number of hundredths, 1.25 as 125, so tiny floating point
    // differences do not miss the cache.
    const QPair<int, int> key(side, qRound(ratio * 100));
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;
    // Resizing a window asks for many sizes in turn. Emptying the cache once it holds more than 8
    // keeps it to 9 pictures at most.
    if (drawn.size() > 8)
        drawn.clear();
    // Allocated in device pixels and then given the ratio, so the drawing below can use logical
    // units: side 300 at ratio 2 is a 600 px pixmap still drawn as 300.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF picture(0, 0, side, side);
    QPainterPath clip;
    // The clip reaches 14 px below the picture, which puts its lower rounded corners outside. The
    // top corners are rounded and the bottom edge stays straight against the text.
    clip.addRoundedRect(picture.adjusted(0.5, 0.5, -0.5, kEventCardRadius), kEventCardRadius, kEventCardRadius);
    painter.setClipPath(clip);
    QLinearGradient gradient(picture.topLeft(), picture.bottomRight());
    gradient.setColorAt(0, AppColors::color(AppColors::kEventOrange));
    gradient.setColorAt(1, AppColors::color(AppColors::kEventDeepOrange));
    painter.fillRect(picture, gradient);
    const qreal icon = qMin<qreal>(48, side / 4.0);
    AppIcons::paintGlyph(painter, QRectF(picture.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                         Glyph::kCalendar, Qt::white);
    // Painting has to end before the pixmap is copied into the cache and returned.
    painter.end();
    drawn.insert(key, pixmap);
    return pixmap;
}

} // namespace

// The badges over the picture, above the cover.
class EventCardBadges : public QWidget {
public:
    explicit EventCardBadges(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    void setTexts(const EventCardTexts &texts)
    {
        m_texts = texts;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_texts.category)
            paintEventBadge(painter, *m_texts.category, QPointF(10, 10), false, AppColors::color(AppColors::kNavy));
        // The anchor is the right edge less 10, so the price stays in its corner whatever its
        // length.
        paintEventBadge(painter, m_texts.price, QPointF(width() - 10, 10), true,
                        m_texts.free ? QColor(kEventFreeGreen) : AppColors::color(AppColors::kEventDeepOrange));
    }

private:
    EventCardTexts m_texts;
};

EventCardTexts EventCardTexts::of(const EventEntity &event)
{
    EventCardTexts texts;
    texts.title = event.title;
    if (event.category && !event.category->isEmpty())
        texts.category = event.category;
    texts.price = eventCardPrice(event);
    texts.free = event.isFree;
    texts.dateLine = eventDateLine(event);
    texts.place = eventCardPlace(event);
    texts.online = event.isOnline;
    // A missing count and a count of zero both leave `going` unset, and the row is then not
    // painted.
    if (event.registeredCount.value_or(0) > 0)
        texts.going = QString::number(*event.registeredCount) + QStringLiteral(" going");
    return texts;
}

// The children let mouse events through so that a click on the cover, a badge or the countdown
// reaches the button. The cover stays hidden until setEvent finds an image address.
EventListCard::EventListCard(QWidget *parent)
    : QAbstractButton(parent), m_cover(new KiruNetworkImage(this)),
      m_countdown(new EventCountdown(std::nullopt, std::nullopt, true, false, this)),
      m_badges(new EventCardBadges(this))
{
    setObjectName(QStringLiteral("eventListCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_cover->setFit(ImageFit::cover);
    m_cover->setBorderRadius(std::nullopt);
    m_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_countdown->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cover->hide();
}

int EventListCard::heightForCardWidth(int width)
{
    // The picture is as high as the card is wide and the text block adds a fixed 172, so a width
    // of 314 gives 486. The event's content plays no part, which lets a grid use one row height
    // for its cards.
    return width + kEventCardTextBlock;
}

void EventListCard::setEvent(const EventEntity &event)
{
    m_eventId = event.eventId;
    m_texts = EventCardTexts::of(event);
    // Read with its price, as its corner badge shows it.
    const QString title = event.title.isEmpty() ? QStringLiteral("Event") : event.title;
    setAccessibleName(m_texts.price.isEmpty() ? title : title + QStringLiteral(", ") + m_texts.price);
    m_hasCover = event.imageUrl && !event.imageUrl->isEmpty();
    if (m_hasCover)
        m_cover->setUrl(*event.imageUrl);
    // A card reused for an event without a cover keeps the earlier address in m_cover, so hiding
    // the widget is what keeps the old picture from showing.
    m_cover->setVisible(m_hasCover);
    m_countdown->setTimes(event.eventDate, event.eventEndDate);
    m_badges->setTexts(m_texts);
    // Needed even when the size is unchanged, because a title of another length can move the
    // countdown by a line.
    placeChildren();
    update();
}

void EventListCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placeChildren();
}

void EventListCard::placeChildren()
{
    const int side = width();
    m_cover->setImageSize(side, side);
    m_cover->setGeometry(0, 0, side, side);
    m_badges->setGeometry(0, 0, side, 48);
    m_badges->raise();
    const QFont titleFont = eventCardTitleStyle().font();
    const int titleLines = int(wrapLines(m_texts.title, titleFont, width() - 2 * kEventCardPadX, 2).size());
    // Must match the y that paintEvent reaches after the title: at side 314 a one-line title puts
    // the countdown at 314 + 12 + 24 + 8 = 358, a two-line title at 382. An empty title counts as
    // one line.
    const int top = side + kEventCardPadTop + qMax(1, titleLines) * kEventCardTitleLine + 8;
    m_countdown->setGeometry(kEventCardPadX, top, width() - 2 * kEventCardPadX, kEventCardCountdownBox);
}

void EventListCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres a 1 px outline on whole pixels, so it is crisp and not cut off
    // at the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, kEventCardRadius, kEventCardRadius);
    painter.fillPath(outline, Qt::white);

    const int side = width();
    if (!m_hasCover)
        painter.drawPixmap(0, 0, eventStandInPicture(side, devicePixelRatioF()));

    const QFont titleFont = eventCardTitleStyle().font();
    const QStringList lines = wrapLines(m_texts.title, titleFont, side - 2 * kEventCardPadX, 2);
    painter.setFont(titleFont);
    painter.setPen(AppColors::color(AppColors::kNavy));
    qreal y = side + kEventCardPadTop;
    for (const QString &line : lines) {
        painter.drawText(QRectF(kEventCardPadX, y, side - 2 * kEventCardPadX, kEventCardTitleLine),
                         Qt::AlignVCenter | Qt::AlignLeft, line);
        y += kEventCardTitleLine;
    }
    // Keeps the space of one line for an empty title, as qMax does in placeChildren.
    if (lines.isEmpty())
        y += kEventCardTitleLine;
    // Skips the band where the countdown child paints itself. The rows after it close up when a
    // text is missing, so the spare height gathers at the bottom of the card.
    y += 8 + kEventCardCountdownBox;
    const qreal rowWidth = side - 2 * kEventCardPadX;
    if (m_texts.dateLine) {
        y += 6;
        paintEventMetaRow(painter, QRectF(kEventCardPadX, y, rowWidth, kEventCardMetaRow), Glyph::kCalendar,
                          *m_texts.dateLine);
        y += kEventCardMetaRow;
    }
    if (m_texts.place) {
        y += 4;
        paintEventMetaRow(painter, QRectF(kEventCardPadX, y, rowWidth, kEventCardMetaRow),
                          m_texts.online ? Glyph::kLaptop : Glyph::kMapMarker, *m_texts.place);
        y += kEventCardMetaRow;
    }
    if (m_texts.going) {
        y += 4;
        paintEventMetaRow(painter, QRectF(kEventCardPadX, y, rowWidth, kEventCardMetaRow), Glyph::kUsers,
                          *m_texts.going);
    }

    const bool focused = hasFocus() || isDown();
    painter.setPen(QPen(AppColors::color(focused ? AppColors::kNavy : AppColors::kHairline), focused ? 1.5 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

} // namespace kiru

#include "moc_event_list_card.cpp"
