/*
 * Shows the public donation records as a searchable list with a way into the donation form. The
 * page asks its state holder for records, and render() turns each state into a loading, failure or
 * list view. Search, filters and sorting work on the records already loaded, so a filter change
 * renders again without a request. showRecords() remembers what it last displayed and skips
 * rebuilding when nothing visible has changed.
 */
#include "features/donations/presentation/pages/donate_books_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/filters/list_sort.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/community/presentation/frames/programme_page_frame.h"
#include "features/community/presentation/states/community_lists_bloc.h"

namespace kiru {

namespace {

constexpr int kDonationsListWidth = 820;
constexpr int kEmptyGap = 48;
// Must match a route the app's router knows, since openDonateForm() navigates by this text.
const QString kDonateFormLocation = QStringLiteral("/donate-books/create");

// Called from the page's initializer list, when the page is only partly built, so the pointer is
// merely captured here and first used when the button is pressed.
FilterableListOptions donationsListOptions(DonateBooksPage *page)
{
    FilterableListOptions options;
    options.title = QStringLiteral("Donate books");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search donations, cities, details...");
    options.fields.city = true;
    options.fields.cityDropdown = true;
    options.fields.status = true;
    options.fields.statusOptions = {QStringLiteral("pending"), QStringLiteral("completed")};
    options.fields.sort = true;
    options.createLabel = QStringLiteral("Donate");
    options.createIcon = Glyph::kHandshake;
    options.onCreate = [page] { page->openDonateForm(); };
    return options;
}

// Built anew with every list. A missing message and an empty one both fall back to the standard
// introduction.
QWidget *donationsHeader(const std::optional<QString> &message, DonateBooksPage *page)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("donationsHeader"));
    auto *column = new QVBoxLayout(header);
    // The cards below carry their own side margins; the header takes the same.
    column->setContentsMargins(Spacing::kLg, 0, Spacing::kLg, Spacing::kSm);
    column->setSpacing(Spacing::kSm);
    column->addWidget(programmeLabel(QStringLiteral("Give books a second life"),
                                     playfairTitle(20, AppColors::color(AppColors::kNavy)),
                                     QStringLiteral("donationsHeaderTitle")));
    const QString intro = message.value_or(QString()).isEmpty()
                              ? QStringLiteral("Donate at least 3 books. KiruBooks arranges pickup in major cities.")
                              : *message;
    column->addWidget(programmeLabel(intro, bodyStyle(14, QFont::Normal, AppColors::color(AppColors::kSlate)),
                                     QStringLiteral("donationsHeaderMessage")));
    auto *donate = new QPushButton(AppIcons::glyphIcon(Glyph::kHandshake, 14, AppColors::color(AppColors::kNavy)),
                                   QStringLiteral("Donate a book"));
    donate->setObjectName(QStringLiteral("donationsDonateButton"));
    donate->setProperty("kiruVariant", QStringLiteral("outlined"));
    donate->setCursor(Qt::PointingHandCursor);
    // The page is the connection's context object, so the connection ends with the page and the
    // captured pointer is not used after that.
    QObject::connect(donate, &QPushButton::clicked, page, [page] { page->openDonateForm(); });
    column->addWidget(donate, 0, Qt::AlignLeft);
    return header;
}

// Builds the card for one record; the status and details labels are left out when their text is
// empty, so they leave no gap.
QWidget *donationTile(const CommunityListItemEntity &record)
{
    auto *content = new QWidget;
    auto *texts = new QVBoxLayout(content);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::k2xs);
    texts->addWidget(programmeLabel(donationTitleLine(record), playfairTitle(16, AppColors::color(AppColors::kNavy)),
                                    QStringLiteral("donationTitle")));
    if (!record.status.value_or(QString()).isEmpty())
        texts->addWidget(programmeLabel(*record.status,
                                        bodyStyle(12, QFont::DemiBold, AppColors::color(AppColors::kSuccessGreen)),
                                        QStringLiteral("donationStatus")));
    if (!record.bookDetails.isEmpty()) {
        QLabel *details =
            programmeLabel(record.bookDetails, bodyStyle(13, QFont::Normal, AppColors::color(AppColors::kSlate)),
                           QStringLiteral("donationDetails"));
        // Leaves room for three lines and 2 pixels more, so a long text cannot stretch the card: a
        // line spacing of 16 gives a maximum of 50.
        details->setMaximumHeight(details->fontMetrics().lineSpacing() * 3 + 2);
        texts->addWidget(details);
    }
    QWidget *card = featureCard(content);
    card->setObjectName(QStringLiteral("donationTile"));
    return card;
}

} // namespace

// Filters first and sorts what is left. The input list is not changed; matching records are
// copied.
QList<CommunityListItemEntity> visibleDonations(const QList<CommunityListItemEntity> &records, const ListFilter &filter)
{
    QList<CommunityListItemEntity> kept;
    for (const CommunityListItemEntity &record : records) {
        ListItemFacts facts;
        facts.city = record.donorCity;
        facts.status = record.status;
        // Absent texts become empty strings, so the search gets the same four entries for each
        // record.
        const QStringList texts{record.title.value_or(QString()), record.subtitle.value_or(QString()),
                                record.donorCity.value_or(QString()), record.bookDetails};
        if (listFilterMatches(filter, texts, facts))
            kept.append(record);
    }
    // Only the title reader is set, and it returns the optional as it is, so a record without a
    // title reaches the sort as having none.
    ListSortAccessors<CommunityListItemEntity> read;
    read.titleOf = [](const CommunityListItemEntity &record) { return record.title; };
    return applyListSort(kept, filter.sort, read);
}

// A count without a city, or a city without a count, is not shown in part; the line then falls
// back to the title. A present count of 0 still counts as present.
QString donationTitleLine(const CommunityListItemEntity &record)
{
    const QString city = record.donorCity.value_or(QString());
    if (record.numberOfBooks && !city.isEmpty())
        return QString::number(*record.numberOfBooks) + QStringLiteral(" books · ") + city;
    return record.title.value_or(QStringLiteral("Donation"));
}

// The scaffold and the status body are created without a parent; the layout and setBody() take
// them into the page.
DonateBooksPage::DonateBooksPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<CommunityListsBloc>()),
      m_scaffold(new FilterableListScaffold(donationsListOptions(this))),
      m_status(new StatusBody(LoadingVariant::list,
                              [this] { m_bloc->add(CommunityListsLoadRequested{donateBooksListType()}); }))
{
    setObjectName(QStringLiteral("donateBooksPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    // A filter change goes straight to render(), which applies the filter to the items already in
    // the state.
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, &DonateBooksPage::render);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    // The window context lets the key work wherever the focus is in the window. That would include
    // times when this page is hidden, hence the visibility test in the handler.
    reloadKey->setContext(Qt::WindowShortcut);
    connect(reloadKey, &QShortcut::activated, this, [this] {
        if (isVisible())
            m_bloc->add(CommunityListsRefreshRequested{donateBooksListType()});
    });
    // Connected before the first load is requested, so no state change that follows from it is
    // missed; the render() below shows the current state without waiting for one.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &DonateBooksPage::render);
    m_bloc->add(CommunityListsLoadRequested{donateBooksListType()});
    render();
}

DonateBooksPage::~DonateBooksPage()
{
    m_bloc->close();
}

// Draws the holder's current state and is called for state changes and filter changes alike, so it
// must be cheap to repeat; showRecords() sees to that for the list.
void DonateBooksPage::render()
{
    const CommunityListsState &state = m_bloc->state();
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case CommunityListsStatus::initial:
    case CommunityListsStatus::loading:
        // Forgets the shown records, so the next success builds a new list even if it brings the
        // same ones.
        m_shown.reset();
        m_status->showLoading();
        break;
    case CommunityListsStatus::failure:
        m_shown.reset();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load donations")));
        break;
    case CommunityListsStatus::success:
        showRecords(state, visibleDonations(state.items, m_scaffold->filter()));
        break;
    }
}

// Builds the whole scrolling list again unless the content on show already matches the records,
// the message and the reason for an empty list.
void DonateBooksPage::showRecords(const CommunityListsState &state, const QList<CommunityListItemEntity> &visible)
{
    // An empty m_shown never equals a list, not even an empty one. The last test is needed because
    // two different texts belong to an empty result: if records arrive but the filter hides them
    // all, visible stays empty while the text must change.
    if (m_status->status() == BodyStatus::content && m_shown == visible && m_shownMessage == state.message &&
        m_shownEmptyList == state.items.isEmpty())
        return;
    m_shown = visible;
    m_shownMessage = state.message;
    m_shownEmptyList = state.items.isEmpty();
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))),
                                         kDonationsListWidth);
    list.scroll->setObjectName(QStringLiteral("donationsList"));
    list.column->setSpacing(Spacing::kSm);
    list.column->addWidget(donationsHeader(state.message, this));
    // The header above is added in either case, so the donate button stays within reach when there
    // are no cards.
    if (visible.isEmpty()) {
        list.column->addSpacing(kEmptyGap);
        list.column->addWidget(new EmptyView(
            state.items.isEmpty() ? QStringLiteral("No public donation records yet. Tap Donate to submit yours.")
                                  : QStringLiteral("No donations match your filters."),
            Glyph::kHandshake));
        list.column->addSpacing(kEmptyGap);
    }
    for (const CommunityListItemEntity &record : visible)
        list.column->addWidget(donationTile(record));
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    list.column->addStretch();
    // Records loaded again keep the list's scroll.
    m_status->showContentInPlace(list.scroll);
}

// Only navigates; loading the list again is left to refreshQuietly().
void DonateBooksPage::openDonateForm()
{
    appPush(this, kDonateFormLocation);
}

// The extra true is what sets this request apart from the one the refresh key sends.
void DonateBooksPage::refreshQuietly()
{
    m_bloc->add(CommunityListsRefreshRequested{donateBooksListType(), true});
}

// Whether there is a page to go back to can differ each time this one is shown, so the back button
// is decided here and not in the constructor. Without a router it is hidden.
void DonateBooksPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_donate_books_page.cpp"
