#include "features/home/presentation/pages/home_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/page_stack.h"
#include "core/navigation/route_observer.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/desktop/website_desktop_footer.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/loading_view.h"
#include "features/books/presentation/cards/book_card_data.h"
#include "features/home/presentation/states/home_bloc.h"
#include "features/home/presentation/widgets/home_hero.h"
#include "features/home/presentation/widgets/home_search_band.h"
#include "features/home/presentation/widgets/home_section_parts.h"
#include "features/home/presentation/widgets/home_sections.h"

namespace kiru {

namespace {

const QString kHomeFailureText = QStringLiteral("Failed to load homepage");

// Tells Home that Back brought it to the top of its stack again. The stack
// tells its observers after it has shown the page again, and before the
// router announces the new location.
class BackToPageWatch : public RouteObserver {
public:
    BackToPageWatch(QWidget *page, std::function<void()> onBack) : m_page(page), m_onBack(std::move(onBack)) {}

    void didPop(QWidget *page, QWidget *previous) override
    {
        Q_UNUSED(page);
        if (m_page && previous == m_page)
            m_onBack();
    }

private:
    QPointer<QWidget> m_page;
    std::function<void()> m_onBack;
};

void homePageBackground(QWidget *widget, QRgb colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, AppColors::color(colour));
    widget->setPalette(palette);
}

} // namespace

HomeBookGridSection::HomeBookGridSection(const QString &title, const QString &subtitle, const QList<BookEntity> &books,
                                         QWidget *parent)
    : QWidget(parent), m_books(books)
{
    setObjectName(QStringLiteral("homeBookGrid"));
    homePageBackground(this, AppColors::kSurface);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(4);
    column->addWidget(new HomeSectionTitle(title, subtitle, this));
    if (books.isEmpty()) {
        auto *empty = new QLabel(QStringLiteral("No featured books yet"), this);
        empty->setObjectName(QStringLiteral("homeNoBooks"));
        empty->setAlignment(Qt::AlignCenter);
        applyTextStyle(empty, homeOpenSans(14, QFont::Normal, AppColors::color(AppColors::kGrey)));
        column->addWidget(empty);
        column->addSpacing(12);
        return;
    }
    m_grid = new CatalogGridView(this);
    m_grid->setObjectName(QStringLiteral("homeBookGridCards"));
    m_grid->setPadding(QMargins(16, 8, 16, 8));
    m_grid->setFollowsPageScroll(true);
    m_grid->setBinder([this](CatalogBookCard &card, int index) {
        const BookEntity &book = m_books[index];
        card.setData(bookCardData(book));
        const bool usable = homeBookLocation(book).has_value();
        // A book without a usable id opens nothing.
        card.setOnTap(usable ? std::function<void()>([this, book] { openHomeBook(this, book); })
                             : std::function<void()>());
    });
    m_grid->setCount(int(books.size()));
    column->addWidget(m_grid);
    QAbstractButton *all = homeTextButton(QStringLiteral("View All Books"), Glyph::kBook, this);
    all->setObjectName(QStringLiteral("homeViewAllBooks"));
    connect(all, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/books?featured=1")); });
    column->addWidget(all, 0, Qt::AlignHCenter);
}

HomePage::HomePage(QWidget *parent) : QWidget(parent), m_bloc(appServices().get<HomeBloc>())
{
    setObjectName(QStringLiteral("homePage"));
    homePageBackground(this, AppColors::kPageBackground);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this, &HomePage::refresh);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &HomePage::render);
    connect(m_bloc.get(), &HomeBloc::loadEnded, this, [this](quint64 number) {
        if (m_refreshes.remove(number) && m_refreshes.isEmpty() && m_refreshIndicator)
            m_refreshIndicator->hide();
    });
    // A refresh that fails while the feed shows leaves the page as it is:
    // the feed stays, only the indicator ends, and no message is told.
    // The feed outlives the page: a later visit shows it without loading.
    if (m_bloc->state().status == HomeStatus::initial && !m_bloc->state().feed)
        m_bloc->add(HomeLoadRequested{false});
    render();
}

HomePage::~HomePage() = default;

void HomePage::refresh()
{
    m_refreshes.insert(m_bloc->nextLoadNumber());
    if (m_refreshIndicator) {
        m_refreshIndicator->move((width() - m_refreshIndicator->width()) / 2, 12);
        m_refreshIndicator->show();
        m_refreshIndicator->raise();
    }
    m_bloc->add(HomeRefreshRequested{});
}

void HomePage::render()
{
    const HomeState &state = m_bloc->state();
    if (state.feed) {
        // Out of sight (the update check still covers the pages at start)
        // the feed waits: building it would only delay the first frames.
        if (!isVisible())
            return;
        showFeed(*state.feed);
        return;
    }
    if (state.status == HomeStatus::failure) {
        const QString message = state.message.value_or(kHomeFailureText);
        if (!m_error) {
            m_error = new ErrorView(
                message, [this] { m_bloc->add(HomeLoadRequested{false}); }, this);
            m_error->setObjectName(QStringLiteral("homeError"));
            m_stack->addWidget(m_error);
        }
        m_error->setMessage(message);
        m_stack->setCurrentWidget(m_error);
        return;
    }
    if (!m_loading) {
        m_loading = new LoadingView(LoadingVariant::home, QString(), this);
        m_loading->setObjectName(QStringLiteral("homeLoading"));
        m_stack->addWidget(m_loading);
    }
    m_stack->setCurrentWidget(m_loading);
}

void HomePage::buildContent()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("homeScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->verticalScrollBar()->setSingleStep(40);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("homeContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_hero = new HomeHero(content);
    column->addWidget(m_hero);
    m_search = new HomeSearchBand(content);
    column->addWidget(m_search);
    m_services = new HomeServicesRow(m_scroll, content);
    column->addWidget(m_services);
    m_sections = new QWidget(content);
    column->addWidget(m_sections);
    m_footer = new WebsiteDesktopFooter(content);
    column->addWidget(m_footer);
    m_bottomSpace = new QWidget(content);
    m_bottomSpace->setFixedHeight(shellScrollBottomPadding(ViewInsets::of(this)));
    column->addWidget(m_bottomSpace);
    column->addStretch(1);
    m_scroll->setWidget(content);
    m_stack->addWidget(m_scroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &HomePage::placeGridCards);

    m_refreshIndicator = new CircularProgress(28, 2.5, this);
    m_refreshIndicator->setObjectName(QStringLiteral("homeRefreshIndicator"));
    m_refreshIndicator->setColor(AppColors::color(AppColors::kNavy));
    m_refreshIndicator->setFixedSize(m_refreshIndicator->sizeHint());
    m_refreshIndicator->setVisible(!m_refreshes.isEmpty());
}

void HomePage::showFeed(const HomeFeedEntity &feed)
{
    if (!m_scroll)
        buildContent();
    m_stack->setCurrentWidget(m_scroll);
    const bool wide = isHomeWide(this);
    if (m_shownFeed && *m_shownFeed == feed && wide == m_shownWide)
        return;
    m_hero->setContent(feed.title, feed.subtitle, wide ? QList<QList<BookEntity>>() : feed.slides, feed.ceremony, wide);
    m_search->setHint(feed.searchHint());
    m_search->setVisible(!wide);
    m_services->setVisible(!wide);
    m_footer->setVisible(wide);
    m_bottomSpace->setVisible(!wide);
    rebuildSections(feed, wide);
    m_shownFeed = feed;
    m_shownWide = wide;
}

void HomePage::rebuildSections(const HomeFeedEntity &feed, bool wide)
{
    QWidget *old = m_sections;
    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("homeSections"));
    auto *column = new QVBoxLayout(m_sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_grids.clear();
    const auto addGrid = [this, column](HomeBookGridSection *section) {
        column->addWidget(section);
        if (section->grid())
            m_grids.append(section->grid());
    };
    if (wide) {
        QList<BookEntity> slideBooks;
        for (const QList<BookEntity> &slide : feed.slides)
            slideBooks.append(slide);
        addGrid(new HomeBookGridSection(QStringLiteral("Discover Books"),
                                        QStringLiteral("Explore the KiruBooks marketplace"), slideBooks));
    }
    addGrid(new HomeBookGridSection(QStringLiteral("Featured Books"),
                                    QStringLiteral("Handpicked quality books at great prices"), feed.featured));
    column->addWidget(new HomeCategoriesSection(feed.categories, m_scroll));
    if (!feed.authors.isEmpty())
        column->addWidget(new HomeAuthorsSection(feed.authors, m_scroll));
    if (!feed.posts.isEmpty() || !feed.events.isEmpty())
        column->addWidget(new HomePostsEventsSection(feed.posts, feed.events, m_scroll));
    if (!feed.reviews.isEmpty())
        column->addWidget(new HomeReviewsSection(feed.reviews));
    auto *contentColumn = static_cast<QVBoxLayout *>(m_scroll->widget()->layout());
    // The layout hands back the old item, which is ours to delete.
    delete contentColumn->replaceWidget(old, m_sections);
    old->deleteLater();
    m_sections->show();
}

void HomePage::placeGridCards()
{
    for (const QPointer<CatalogGridView> &grid : std::as_const(m_grids)) {
        if (grid)
            grid->placeVisibleCards();
    }
}

void HomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchNavigation();
    render();
    // The grids placed their cards for the part of them the window showed
    // last, while another branch's page went over them or none of them
    // showed: once Home is laid out and uncovered, every card in view is
    // drawn, without the wheel moving first.
    QTimer::singleShot(0, this, &HomePage::placeGridCards);
}

void HomePage::watchNavigation()
{
    // Known only once the page sits in its stack under the router.
    if (!m_router && (m_router = AppRouter::of(this)))
        connect(m_router, &AppRouter::locationChanged, this, &HomePage::followLocation);
    if (!m_watchesBack) {
        if (auto *stack = qobject_cast<PageStack *>(parentWidget())) {
            // The watch outlives the page in its stack; it calls back only
            // while the page exists.
            stack->addObserver(std::make_shared<BackToPageWatch>(this, [this] { m_backedTo = true; }));
            m_watchesBack = true;
        }
    }
}

void HomePage::followLocation()
{
    if (!m_router || m_router->currentPage() != this)
        return;
    // Back returns to where the user was (from a page above Home or from
    // another branch); going to Home (its tab, its location, the logo)
    // starts at the top, also while Home is on show.
    if (std::exchange(m_backedTo, false) || property(kShownByBackProperty).toBool())
        return;
    if (m_scroll)
        m_scroll->verticalScrollBar()->setValue(0);
}

void HomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_refreshIndicator)
        m_refreshIndicator->move((width() - m_refreshIndicator->width()) / 2, 12);
    // Crossing the wide width moves the slides and swaps the bands.
    if (m_shownFeed && isHomeWide(this) != m_shownWide)
        showFeed(*m_shownFeed);
}

} // namespace kiru

#include "moc_home_page.cpp"
