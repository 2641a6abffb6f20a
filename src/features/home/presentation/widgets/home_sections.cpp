/*
 * Builds the home page's categories, authors, posts and events, and reviews sections. Each
 * constructor reads its lists once and creates the widgets from them, so changed data needs a new
 * section. A section is a coloured band holding a column: title first, then cards, then in some
 * sections buttons that push a route. Sideways rows come from homeCardRow, which also hands
 * upright wheel movement to the page's scroll area so that the page keeps scrolling while the
 * pointer is over a row.
 */
#include "features/home/presentation/widgets/home_sections.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/theme/app_colors.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/horizontal_scroll_row.h"
#include "features/home/presentation/widgets/home_section_cards.h"
#include "features/home/presentation/widgets/home_section_parts.h"

namespace kiru {

namespace {

constexpr int kHomeRowGap = 10;
// Strip height when there are no event cards; with events the taller kHomeStripWithEvents applies.
constexpr int kHomeStripPostsOnly = 226;
constexpr int kHomeSideMargin = 16;

// Event filter that takes mostly vertical wheel events away from a row and gives them to the
// page's vertical scroll bar. Other events pass through untouched.
class HomeUprightWheelForwarder : public QObject {
public:
    HomeUprightWheelForwarder(QObject *parent, QScrollArea *page) : QObject(parent), m_page(page) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The page pointer turns null if the scroll area is destroyed before the row, and the row
        // then handles the wheel itself.
        if (event->type() != QEvent::Wheel || !m_page)
            return false;
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // The larger axis decides. A delta of (0, 120) goes on to the page, (120, 0) stays with
        // the row, and so does a tie such as (60, 60).
        if (qAbs(wheel->angleDelta().y()) <= qAbs(wheel->angleDelta().x()))
            return false;
        // Delivered at once, while the event is still valid. Returning true then keeps the row
        // from reacting to the same movement.
        QApplication::sendEvent(m_page->verticalScrollBar(), event);
        return true;
    }

private:
    QPointer<QScrollArea> m_page;
};

// The grey band a sideways section stands on.
QWidget *homeBand(QWidget *parent, QRgb colour)
{
    auto *band = new QWidget(parent);
    // A plain QWidget does not fill its background by default, so the palette colour below would
    // not show without this.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, AppColors::color(colour));
    band->setPalette(palette);
    return band;
}

// A sideways row of cards with the page margins on both ends.
HorizontalScrollRow *homeCardRow(const QList<QWidget *> &cards, int height, QScrollArea *pageScroll, QWidget *parent)
{
    // The layout belongs to the scrolled content, and adding the cards makes them its children, so
    // they are deleted along with the row.
    auto *scroll = new HorizontalScrollRow(AppColors::color(AppColors::kPageBackground), parent);
    auto *row = new QHBoxLayout(scroll->content());
    row->setContentsMargins(kHomeSideMargin, 0, kHomeSideMargin, 0);
    row->setSpacing(kHomeRowGap);
    for (QWidget *card : cards)
        row->addWidget(card);
    // Takes up spare width, so a few cards stay together at the left instead of spreading out.
    row->addStretch(1);
    scroll->setFixedHeight(height);
    forwardUprightWheelToPage(scroll, pageScroll);
    return scroll;
}

QVBoxLayout *homeSectionColumn(QWidget *section)
{
    auto *column = new QVBoxLayout(section);
    // No side margins, so sideways rows can run to the band's edges; the rows and the title bring
    // their own.
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(8);
    return column;
}

} // namespace

void forwardUprightWheelToPage(QWidget *row, QScrollArea *pageScroll)
{
    // Without a page to scroll, the row keeps its normal wheel handling.
    if (!pageScroll)
        return;
    // A scroll area receives wheel events at its viewport, so the filter has to sit there; on the
    // area itself it would come too late. Another kind of widget is watched directly. The filter
    // is a child of the row and goes away with it.
    auto *scroll = qobject_cast<QAbstractScrollArea *>(row);
    QWidget *target = scroll ? scroll->viewport() : row;
    target->installEventFilter(new HomeUprightWheelForwarder(row, pageScroll));
}

HomeCategoriesSection::HomeCategoriesSection(const QList<HomeCategoryEntity> &categories, QScrollArea *pageScroll,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeCategories"));
    // With no categories the section stays as an empty widget of zero height, without title or
    // band, so the code below can assume at least one tile.
    if (categories.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *band = homeBand(this, AppColors::kPageBackground);
    outer->addWidget(band);
    QVBoxLayout *column = homeSectionColumn(band);
    column->addWidget(new HomeSectionTitle(QStringLiteral("Browse by Category"),
                                           QStringLiteral("Explore books from your favorite genres"), band));
    QList<QWidget *> tiles;
    for (const HomeCategoryEntity &category : categories)
        tiles.append(homeCategoryCard(category));
    column->addWidget(homeCardRow(tiles, kHomeRowTileHeight, pageScroll, band));
}

QString HomeAuthorsSection::initialOf(const QString &name)
{
    // "jane" gives "J", and an empty name gives "?".
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

// Built like the categories section but without a check for an empty list, which leaves the title
// above a row without cards.
HomeAuthorsSection::HomeAuthorsSection(const QList<HomeAuthorEntity> &authors, QScrollArea *pageScroll, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeAuthors"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *band = homeBand(this, AppColors::kPageBackground);
    outer->addWidget(band);
    QVBoxLayout *column = homeSectionColumn(band);
    column->addWidget(new HomeSectionTitle(QStringLiteral("Popular Authors"),
                                           QStringLiteral("Discover books from your favorite authors"), band));
    QList<QWidget *> tiles;
    for (const HomeAuthorEntity &author : authors)
        tiles.append(homeAuthorCard(author));
    column->addWidget(homeCardRow(tiles, kHomeRowTileHeight, pageScroll, band));
}

// The strip height is settled before the body runs because the post cards need it too: 226 for
// posts alone, 268 once there is an event. Posts standing beside events are thus built for the
// taller strip.
HomePostsEventsSection::HomePostsEventsSection(const QList<HomePostTeaserEntity> &posts,
                                               const QList<HomeEventTeaserEntity> &events, QScrollArea *pageScroll,
                                               QWidget *parent)
    : QWidget(parent), m_stripHeight(events.isEmpty() ? kHomeStripPostsOnly : kHomeStripWithEvents)
{
    setObjectName(QStringLiteral("homePostsEvents"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *band = homeBand(this, AppColors::kPageBackground);
    outer->addWidget(band);
    QVBoxLayout *column = homeSectionColumn(band);
    column->addWidget(new HomeSectionTitle(
        QStringLiteral("Posts & Events"), QStringLiteral("Latest posts and upcoming events from our community"), band));
    // Posts come first and events follow in the same strip, each group in the order it was given.
    QList<QWidget *> cards;
    for (const HomePostTeaserEntity &post : posts)
        cards.append(homePostCard(post, m_stripHeight));
    for (const HomeEventTeaserEntity &event : events)
        cards.append(homeEventCard(event));
    HorizontalScrollRow *strip = homeCardRow(cards, m_stripHeight, pageScroll, band);
    strip->setObjectName(QStringLiteral("homePostsEventsStrip"));
    column->addWidget(strip);
    // The stretches at both ends centre whichever buttons are added between them.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Each button depends on its own list, so a page with events only offers just "View Events".
    if (!posts.isEmpty()) {
        QAbstractButton *view = homeTextButton(QStringLiteral("View Posts"), std::nullopt, band);
        view->setObjectName(QStringLiteral("homeViewPosts"));
        // Naming the section as the connection's context ends the connection when the section is
        // destroyed, so the captured pointer is not used after that.
        connect(view, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/posts")); });
        buttons->addWidget(view);
    }
    if (!events.isEmpty()) {
        QAbstractButton *view = homeTextButton(QStringLiteral("View Events"), std::nullopt, band);
        view->setObjectName(QStringLiteral("homeViewEvents"));
        connect(view, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/events")); });
        buttons->addWidget(view);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
}

// Stacks the reviews downwards instead of in a sideways row, so it needs no page scroll area and
// no wheel forwarding.
HomeReviewsSection::HomeReviewsSection(const QList<HomeReviewTeaserEntity> &reviews, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeReviews"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *band = homeBand(this, AppColors::kSurface);
    outer->addWidget(band);
    QVBoxLayout *column = homeSectionColumn(band);
    column->addWidget(new HomeSectionTitle(QStringLiteral("What Our Users Say"),
                                           QStringLiteral("Real reviews from real book lovers"), band));
    auto *cards = new QVBoxLayout;
    // The 4 taken off matches the side room HomeCardButton keeps for its shadow: 12 of margin plus
    // 4 puts the visible card edge at 16, in line with the page margin.
    cards->setContentsMargins(kHomeSideMargin - 4, 0, kHomeSideMargin - 4, 0);
    cards->setSpacing(6);
    for (const HomeReviewTeaserEntity &review : reviews)
        cards->addWidget(homeReviewCard(review, band));
    column->addLayout(cards);
    // Added whatever the number of reviews, unlike the buttons for posts and events.
    QAbstractButton *all = homeTextButton(QStringLiteral("See all reviews"), std::nullopt, band);
    all->setObjectName(QStringLiteral("homeSeeAllReviews"));
    connect(all, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/reviews")); });
    column->addWidget(all, 0, Qt::AlignHCenter);
}

} // namespace kiru

#include "moc_home_sections.cpp"
