/*
 * Loads the related content of a hub, draws it in one of two layouts and opens what the user taps.
 * load() and more() record that they are busy, redraw and start a coroutine, which stores its
 * result in the members and redraws again. rebuild() discards the old content widget and builds a
 * new one from those members, so a change to them shows only after a rebuild. m_generation ties
 * each request to its load: a result that comes back under an older number is dropped. Taps go
 * through push() for app pages, while openListing() chooses between the app and the website.
 */
#include "features/connections/presentation/section/connected_content_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/platform/url_launcher.h"
#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/horizontal_scroll_row.h"
#include "core/widgets/plain_button_text.h"
#include "core/widgets/snack_bar.h"
#include "features/connections/data/content_connections_repository.h"
#include "features/connections/presentation/section/connected_content_cards.h"
#include "features/public_resources/domain/public_resource.h"
#include "features/public_resources/presentation/cards/public_resource_card.h"

namespace kiru {

namespace {

const QString kListingFailed = QStringLiteral("Could not open the listing. Please try again.");
const QString kLoadFailed = QStringLiteral("Related content could not be loaded.");
const QString kSectionReviewsKey = QStringLiteral("reviews");

QPushButton *textButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The first load and the further pages both take their limit from here. Page numbers only fit
// together while the page size is the same: with different sizes, page 2 would repeat or skip
// items.
KeyValues withLimit(KeyValues query)
{
    query.append({QStringLiteral("limit"), QString::number(ContentConnectionsRepository::kPageSize)});
    return query;
}

} // namespace

ConnectedContentSection::ConnectedContentSection(ConnectedContentOptions options, QWidget *parent,
                                                 std::shared_ptr<ContentConnectionsRepository> repository)
    : QWidget(parent), m_options(std::move(options)), m_repository(std::move(repository))
{
    setObjectName(QStringLiteral("connectedContentSection"));
    // The root layout must exist before load(), because the first rebuild() already adds its
    // content to it. That first rebuilt() signal is sent from within the constructor, before a
    // host can connect to it.
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    load();
}

ConnectedContentSection::~ConnectedContentSection() = default;

void ConnectedContentSection::setOptions(ConnectedContentOptions options)
{
    // The hubs must be compared before the move below overwrites the old options. hub() is made of
    // the three ids and the source type, so a change of layout, hidden sections or injected
    // reviews never asks the service again.
    const bool reload = !(options.hub() == m_options.hub());
    m_options = std::move(options);
    if (reload)
        load();
    else
        rebuild();
}

// Only the tabs layout reads these two values; in the stacked layout the call redraws the same
// content.
void ConnectedContentSection::setInjectedReviews(QList<ReviewEntity> reviews, bool loading)
{
    m_options.injectedReviews = std::move(reviews);
    m_options.injectedReviewsLoading = loading;
    rebuild();
}

// Creates the repository on first use and keeps it. The reference is good only as long as the
// section holds the pointer, which is why the coroutines take their own shared copy.
ContentConnectionsRepository &ConnectedContentSection::repository()
{
    if (!m_repository)
        m_repository = ContentConnectionsRepository::forApp();
    return *m_repository;
}

void ConnectedContentSection::load()
{
    // The new number makes every request still under way outdated, both first loads and further
    // pages.
    const int generation = ++m_generation;
    m_loading = true;
    m_error = false;
    m_pages.clear();
    m_moreFailed.clear();
    // An outdated runMore() returns before it removes its key, so the keys must be cleared here or
    // their buttons would stay on "Loading…".
    m_loadingMore.clear();
    m_selectedTab.reset();
    // The spinner has to be drawn before the request starts: if the reply came without a wait, a
    // later redraw here would be out of step with runLoad()'s own.
    rebuild();
    runLoad(generation, withLimit(m_options.hub().filter()));
}

// The query is taken by value because the coroutine outlives the call that started it.
QCoro::Task<> ConnectedContentSection::runLoad(int generation, KeyValues query)
{
    // The section may be deleted while the reply is awaited. The guard tells so afterwards, and
    // the local `repo` keeps the repository alive until then.
    QPointer<ConnectedContentSection> guard(this);
    repository();
    std::shared_ptr<ContentConnectionsRepository> repo = m_repository;
    std::optional<QJsonObject> reply;
    try {
        reply = co_await repo->get(std::move(query));
    } catch (...) {
        // The exception ends here; an empty `reply` carries the failure on to the code below.
        qCDebug(lcUi) << "related content could not be loaded";
    }
    // The guard must be tested first, since m_generation is itself a member of the section that
    // may be gone.
    if (!guard || generation != m_generation)
        co_return;
    m_loading = false;
    if (reply)
        m_data = ConnectedContentReply(std::move(*reply));
    else
        m_error = true;
    rebuild();
}

void ConnectedContentSection::more(const QString &key)
{
    const int generation = m_generation;
    // Marking the key before the redraw turns its button into a disabled "Loading…", which keeps a
    // second click from asking for the same page.
    m_loadingMore.insert(key);
    m_moreFailed.remove(key);
    const bool unavailable = m_data && m_data->isUnavailable(key);
    // m_pages holds the last page merged for a key, and a missing entry means page 1, which came
    // with the first load. The first click therefore asks for page 2 and, once that is stored, the
    // next for page 3. A section marked unavailable has nothing to continue from and asks for page
    // 1 again.
    const int page = unavailable ? 1 : m_pages.value(key, 1) + 1;
    rebuild();
    KeyValues query = m_options.hub().filter();
    query.append({QStringLiteral("section"), key});
    query.append({QStringLiteral("page"), QString::number(page)});
    runMore(generation, key, page, withLimit(std::move(query)));
}

// The key is a copy because the caller's string may belong to a button that is deleted during the
// wait.
QCoro::Task<> ConnectedContentSection::runMore(int generation, QString key, int page, KeyValues query)
{
    QPointer<ConnectedContentSection> guard(this);
    repository();
    std::shared_ptr<ContentConnectionsRepository> repo = m_repository;
    std::optional<QJsonObject> section;
    try {
        const QJsonObject reply = co_await repo->get(std::move(query));
        section = ConnectedContentReply::sectionOf(reply, key);
    } catch (...) {
        qCDebug(lcUi) << "a further page of related content could not be loaded";
    }
    // After a reload the page belongs to content that is no longer shown; merging it would mix two
    // loads.
    if (!guard || generation != m_generation)
        co_return;
    m_loadingMore.remove(key);
    if (section) {
        // value_or() supplies an empty reply to merge into when no first load has succeeded.
        m_data = m_data.value_or(ConnectedContentReply()).withPage(key, *section);
        // The page number moves on only after a successful merge. If page 3 fails, 2 stays stored
        // and Retry computes 3 again, so no page is skipped.
        m_pages.insert(key, page);
    } else {
        m_moreFailed.insert(key);
    }
    rebuild();
}

// Listings from an author catalogue open on the website; those of every other source are pages of
// the app.
void ConnectedContentSection::openListing(const QJsonObject &item)
{
    if (asText(item.value(QLatin1String("source_type"))) != QLatin1String("author_catalog")) {
        push(asText(item.value(QLatin1String("listing_location"))));
        return;
    }
    // Stays false for a refused address, a launcher that reports failure and an exception alike,
    // so all three end in the same message.
    bool opened = false;
    try {
        const std::optional<QUrl> url =
            websiteListingUrl(repository().baseUrl(), asText(item.value(QLatin1String("listing_url"))));
        // The launcher is looked up only when the address passed the check.
        opened = url && appServices().get<UrlLauncher>()->openUrl(*url);
    } catch (...) {
        logSwallowed(lcPlatform, "could not open a listing on the website");
    }
    if (!opened)
        showSnackBar(this, kListingFailed, 4000);
}

// Every in-app tap of this section passes through here, fixed paths such as "/reviews" included. A
// location that is refused leaves the user where they are, with only a debug line.
void ConnectedContentSection::push(const QString &location)
{
    if (const std::optional<QString> path = inAppLocation(location))
        appPush(this, *path);
    else
        qCDebug(lcNav) << "ignored a related-content location outside the app";
}

// Redraws everything from the members. The builders add to m_content and m_layout, so both must be
// replaced before either builder runs, and rebuilt() comes last, when the new widgets are in
// place.
void ConnectedContentSection::rebuild()
{
    if (m_content) {
        // A control of the old content may be the one whose click led here.
        m_content->hide();
        // Leaving the parent takes the old content out of the root layout and out of child lookups
        // at once, while the deletion waits for the event loop. Until then two sets of controls
        // with equal object names would otherwise be found.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    if (m_options.layout == ConnectedContentLayout::stacked)
        buildStacked();
    else
        buildQuantityTabs();
    // The cast relies on the constructor having installed a QVBoxLayout as the root.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_content);
    // The new content may be taller or shorter: let a scroll area above
    // measure the section again.
    updateGeometry();
    Q_EMIT rebuilt();
}

void ConnectedContentSection::addLoadingIndicator(int top, int bottom)
{
    m_layout->addSpacing(top);
    auto *spinner = new CircularProgress(28, 3, m_content);
    spinner->setObjectName(QStringLiteral("connectedLoading"));
    m_layout->addWidget(spinner, 0, Qt::AlignHCenter);
    m_layout->addSpacing(bottom);
}

void ConnectedContentSection::addLoadError(const QString &buttonText)
{
    m_layout->addWidget(
        plainLabel(kLoadFailed, bodyStyle(14, QFont::Normal, AppColors::color(AppColors::kSlate)), m_content));
    auto *retry = textButton(buttonText, m_content);
    retry->setObjectName(QStringLiteral("connectedRetryLoad"));
    // load() takes no argument, so the checked flag of clicked() is dropped. Retry thus starts the
    // whole load over, with a new generation.
    connect(retry, &QPushButton::clicked, this, &ConnectedContentSection::load);
    m_layout->addWidget(retry, 0, Qt::AlignLeft);
}

void ConnectedContentSection::addIdentityHeader()
{
    const std::optional<ConnectedContentIdentity> identity = m_data ? m_data->identity() : std::nullopt;
    if (!identity)
        return;
    auto *title = plainLabel(identity->label, playfairTitle(24), m_content);
    title->setObjectName(QStringLiteral("connectedIdentityTitle"));
    m_layout->addWidget(title);
    if (identity->isBookWithAuthor()) {
        auto *author = textButton(plainButtonText(identity->authorName), m_content);
        author->setObjectName(QStringLiteral("connectedIdentityAuthor"));
        // authorId is read without a check of its own, so isBookWithAuthor() must be true only
        // when an id is present. Id 12 gives "/authors/12".
        const QString location = QStringLiteral("/authors/") + QString::number(*identity->authorId);
        connect(author, &QPushButton::clicked, this, [this, location] { push(location); });
        m_layout->addWidget(author, 0, Qt::AlignLeft);
    }
}

// Loading and failure each replace the whole content. Otherwise the sections follow the order of
// the headings table, not the order of the reply.
void ConnectedContentSection::buildStacked()
{
    if (m_loading) {
        addLoadingIndicator(24, 24);
        return;
    }
    if (m_error) {
        addLoadError(QStringLiteral("Retry"));
        return;
    }
    if (m_options.showIdentity)
        addIdentityHeader();
    const SectionHeadings &headings = m_options.hub().isAuthorHub() ? authorHubHeadings() : bookHubHeadings();
    for (const auto &[key, heading] : headings) {
        // A section is drawn when the reply contains it or marks it unavailable. One that is
        // present but empty still gets its heading and a "No … yet." line, unlike in the tabs
        // layout, where it gets no chip.
        if (m_options.hiddenSections.contains(key) || !m_data ||
            (!m_data->hasSection(key) && !m_data->isUnavailable(key)))
            continue;
        addStackedSection(key, heading);
    }
}

// Needs m_data to be set; buildStacked() skips every section while it is not.
void ConnectedContentSection::addStackedSection(const QString &key, const QString &heading)
{
    m_layout->addSpacing(24);
    auto *title = plainLabel(heading, playfairTitle(18), m_content);
    title->setObjectName(QStringLiteral("connectedHeading_") + key);
    m_layout->addWidget(title);
    m_layout->addSpacing(8);
    if (m_data->isUnavailable(key))
        m_layout->addWidget(plainLabel(QStringLiteral("Temporarily unavailable."),
                                       bodyStyle(13, QFont::Normal, AppColors::color(AppColors::kGrey)), m_content));
    const QList<QJsonObject> items = m_data->items(key);
    // The heading is put in lower case as a whole, so "Audio books" reads "No audio books yet.".
    if (m_data->hasSection(key) && items.isEmpty())
        m_layout->addWidget(plainLabel(QStringLiteral("No ") + heading.toLower() + QStringLiteral(" yet."),
                                       bodyStyle(13, QFont::Normal, AppColors::color(AppColors::kGrey)), m_content));
    for (const QJsonObject &item : items) {
        if (key == QLatin1String("resources")) {
            // The stacked layout shows a resource with the resources' own card.
            auto *card = new PublicResourceCard(PublicResource::fromJson(item), m_content);
            m_layout->addWidget(card);
            m_layout->addSpacing(8);
            continue;
        }
        // The handlers run long after this loop, so they capture copies of the location or the
        // row, not references into the local list.
        std::function<void()> onTap;
        if (key == QLatin1String("posts"))
            onTap = [this, location = postHubCard(item).location] { push(location); };
        else if (key == kSectionReviewsKey)
            onTap = [this, location = apiReviewHubCard(item).location] { push(location); };
        else
            onTap = [this, item] { openListing(item); };
        m_layout->addWidget(buildStackedEntry(stackedEntry(key, item), std::move(onTap), m_content));
    }
    addMoreControls(key, false);
}

// Turns a row into a card by its section key; any key but the three named ones is treated as a
// listing.
QWidget *ConnectedContentSection::hubCardFor(const QString &key, const QJsonObject &item)
{
    HubCardSpec spec;
    if (key == QLatin1String("resources"))
        spec = resourceHubCard(PublicResource::fromJson(item));
    else if (key == kSectionReviewsKey)
        spec = apiReviewHubCard(item);
    else if (key == QLatin1String("posts"))
        spec = postHubCard(item);
    else
        spec = listingHubCard(key, item, m_options.hub().isAuthorHub() ? authorHubHeadings() : bookHubHeadings());
    // A card without a location hands its row to openListing(), which finds the target from the
    // row's own fields.
    if (spec.location.isEmpty())
        spec.onTap = [this, item] { openListing(item); };
    else
        spec.onTap = [this, location = spec.location] { push(location); };
    return buildHubCard(spec, m_content);
}

// Needs m_data to be set. Items already loaded are still drawn below the notice of an unavailable
// section.
void ConnectedContentSection::addSectionCards(const QString &key)
{
    if (m_data->isUnavailable(key))
        m_layout->addWidget(plainLabel(QStringLiteral("Temporarily unavailable."),
                                       bodyStyle(12, QFont::Normal, AppColors::color(AppColors::kGrey)), m_content));
    for (const QJsonObject &item : m_data->items(key)) {
        m_layout->addWidget(hubCardFor(key, item));
        m_layout->addSpacing(8);
    }
    addMoreControls(key, true);
}

void ConnectedContentSection::addMoreControls(const QString &key, bool smallTexts)
{
    const bool failed = m_moreFailed.contains(key);
    if (failed)
        m_layout->addWidget(plainLabel(
            QStringLiteral("Could not load more. Please retry."),
            bodyStyle(smallTexts ? 12 : 13, QFont::Normal, AppColors::color(AppColors::kErrorRed)), m_content));
    const bool unavailable = m_data->isUnavailable(key);
    // The button is left out only when the section is available, has no further page and its last
    // request did not fail. A failed page keeps it, or there would be no way to retry.
    if (!unavailable && !m_data->hasMore(key) && !failed)
        return;
    const bool busy = m_loadingMore.contains(key);
    // Busy wins over the other states. Retry and "Load more" both call more(), which works out the
    // page from the stored state.
    const QString text = busy                    ? QStringLiteral("Loading…")
                         : failed || unavailable ? QStringLiteral("Retry")
                                                 : QStringLiteral("Load more");
    auto *button = textButton(text, m_content);
    button->setObjectName(QStringLiteral("connectedMore_") + key);
    button->setEnabled(!busy);
    connect(button, &QPushButton::clicked, this, [this, key] { more(key); });
    m_layout->addWidget(button, 0, Qt::AlignLeft);
}

void ConnectedContentSection::buildQuantityTabs()
{
    // The counts decide the order of the chips, so nothing is drawn until both the reply and the
    // host's reviews are there; otherwise the chips would change places as the second one arrived.
    if (m_loading || m_options.injectedReviewsLoading) {
        addLoadingIndicator(24, 24);
        return;
    }
    const bool authorHub = m_options.hub().isAuthorHub();
    const QList<ReviewEntity> &injected = m_options.injectedReviews;
    // Injected reviews do not depend on the service, so with them at hand a failed load does not
    // take over the whole block.
    if (m_error && injected.isEmpty()) {
        addLoadError(QStringLiteral("Retry"));
        return;
    }
    const QList<ConnectedContentTab> tabs =
        connectedContentTabs(m_data.value_or(ConnectedContentReply()), authorHub, m_options.hiddenSections,
                             authorHub ? 0 : static_cast<int>(injected.size()));
    if (tabs.isEmpty())
        return;
    // The user's choice holds only while its tab exists; otherwise the first tab is shown.
    // m_selectedTab is left as it is, so the choice returns if a later redraw brings the tab back.
    QString selected = tabs.first().key;
    for (const ConnectedContentTab &tab : tabs) {
        if (m_selectedTab == tab.key)
            selected = tab.key;
    }
    if (m_options.showIdentity && m_data)
        addIdentityHeader();

    auto *row = new HorizontalScrollRow(AppColors::color(AppColors::kSurface), m_content);
    row->setObjectName(QStringLiteral("connectedTabs"));
    row->setFixedHeight(40);
    auto *chips = new QHBoxLayout(row->content());
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    for (const ConnectedContentTab &tab : tabs) {
        auto *chip = new QPushButton(plainButtonText(tab.label), row->content());
        chip->setObjectName(QStringLiteral("connectedTab_") + tab.key);
        chip->setProperty("kiruVariant", QStringLiteral("chip"));
        chip->setCheckable(true);
        // The checked state is set anew from `selected` on every redraw. A click on the chip that
        // is already active would uncheck it, but the rebuild that follows shows it checked again.
        chip->setChecked(tab.key == selected);
        if (tab.key == selected) {
            QFont font = chip->font();
            font.setBold(true);
            chip->setFont(font);
        }
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, key = tab.key] {
            m_selectedTab = key;
            rebuild();
        });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    m_layout->addWidget(row);
    m_layout->addSpacing(12);

    // These conditions must match the ones connectedContentTabs() uses for injected reviews. The
    // key alone is not enough, because the service's own reviews carry it too when the host has
    // none.
    if (selected == kSectionReviewsKey && !authorHub && !injected.isEmpty()) {
        for (const ReviewEntity &review : injected) {
            HubCardSpec spec = injectedReviewCard(review);
            spec.onTap = [this, location = spec.location] { push(location); };
            // The reviewer's name becomes a link of its own only with a positive id and a text to
            // tap.
            if (review.reviewerId > 0 && !spec.metaLeft.isEmpty())
                spec.onMetaLeftTap = [this, id = review.reviewerId] { openPublicUserProfile(this, id); };
            m_layout->addWidget(buildHubCard(spec, m_content));
            m_layout->addSpacing(8);
        }
        auto *viewMore = textButton(QStringLiteral("View more"), m_content);
        viewMore->setObjectName(QStringLiteral("connectedViewMoreReviews"));
        connect(viewMore, &QPushButton::clicked, this, [this] { push(QStringLiteral("/reviews")); });
        m_layout->addWidget(viewMore, 0, Qt::AlignRight);
    } else if (m_data) {
        addSectionCards(selected);
    }
    // Reached after a failed load when injected reviews kept the block alive. They sit in the
    // options, which load() does not clear, so they come back after the retry.
    if (m_error) {
        auto *retry = textButton(QStringLiteral("Retry related content"), m_content);
        retry->setObjectName(QStringLiteral("connectedRetryLoad"));
        connect(retry, &QPushButton::clicked, this, &ConnectedContentSection::load);
        m_layout->addWidget(retry, 0, Qt::AlignLeft);
    }
    m_layout->addSpacing(16);
}

} // namespace kiru

#include "moc_connected_content_section.cpp"
