/*
 * Loads one resource by its id and shows it with a player, link rows and chips. The constructor
 * sets up the status body and starts `load`, which the retry callback runs again. `load` waits for
 * the repository and then shows a failure, an empty state or the content, which `showResource`
 * builds from scratch. A request counter and a guarded pointer let only the newest load of a page
 * that still exists change what is shown.
 */
#include "features/public_resources/presentation/pages/public_resource_detail_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/route_aware_observer.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/public_resources/data/public_resources_repository.h"
#include "features/public_resources/presentation/widgets/resource_expandable_text.h"
#include "features/public_resources/presentation/widgets/resource_page_parts.h"
#include "features/public_resources/presentation/widgets/youtube_resource_player.h"

namespace kiru {

namespace {

constexpr int kResourceDetailMaxWidth = 860;

// `from` is the widget the navigation starts at and also the context of the connection, which ends
// when `from` is destroyed.
QPushButton *resourceLinkChip(const PublicResourceLink &link, QWidget *from, QWidget *parent)
{
    auto *chip = new QPushButton(link.name, parent);
    chip->setObjectName(link.isAuthor ? QStringLiteral("resourceAuthorChip") : QStringLiteral("resourceBookChip"));
    chip->setProperty("kiruVariant", QStringLiteral("chip"));
    chip->setIcon(AppIcons::glyphIcon(link.isAuthor ? Glyph::kUserOutline : Glyph::kBook, 18,
                                      AppColors::color(AppColors::kNavy)));
    chip->setIconSize(QSize(18, 18));
    chip->setCursor(Qt::PointingHandCursor);
    QObject::connect(chip, &QPushButton::clicked, from,
                     [from, location = link.location()] { appPush(from, location); });
    return chip;
}

// Drops empty parts together with their separator: "lecture" and an empty language give just
// "lecture".
QString joinedNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(QStringLiteral(" · "));
}

} // namespace

// `forApp` reads the container, so the services must be registered before a page is made.
PublicResourceDetailPage::PublicResourceDetailPage(int id, std::shared_ptr<RouteAwareObserver> observer,
                                                   QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Community discussion"), parent), m_id(id), m_observer(std::move(observer)),
      m_repository(PublicResourcesRepositoryImpl::forApp()),
      m_status(new StatusBody(LoadingVariant::cards, [this] { load(); }))
{
    setObjectName(QStringLiteral("publicResourceDetailPage"));
    setUpResourcePage(this, m_status, [this] { load(); });
    // Needs `m_status`, so it runs once the page is set up. The task is not awaited; its outcome
    // shows through the status body.
    load();
}

QCoro::Task<> PublicResourceDetailPage::load()
{
    // Turns null when the page is destroyed during the wait, which `this` would not reveal.
    const QPointer<PublicResourceDetailPage> self(this);
    // Numbers the loads. If a second one starts while the first is waiting, the first holds 1
    // against a counter of 2 and gives up when it resumes, so a late reply cannot replace a newer
    // one.
    const int request = ++m_request;
    m_status->showLoading();
    std::optional<PublicResource> resource;
    bool failed = false;
    try {
        // A copy in the coroutine frame keeps the repository alive even if the page and its member
        // go away during the wait.
        const std::shared_ptr<PublicResourcesRepositoryImpl> repository = m_repository;
        resource = co_await repository->detail(m_id);
    } catch (...) {
        logSwallowed(lcNet, "could not load a community resource");
        // Only noted here, because the page may be gone by now and must not be touched before the
        // check below.
        failed = true;
    }
    // `self` is tested first, since `m_request` belongs to the page. After the wait no member may
    // be used above this line.
    if (!self || request != m_request)
        co_return;
    // Tested before the empty case: after an exception `resource` is empty too, and a failed
    // request would otherwise read as a resource that no longer exists.
    if (failed)
        m_status->showFailure(QStringLiteral("This resource could not be loaded."));
    else if (!resource)
        m_status->showEmpty(QStringLiteral("This resource is no longer available."));
    else
        showResource(*resource);
}

// Builds a complete new column on each call and hands it over at the end, so the loading state
// stays until everything is in place.
void PublicResourceDetailPage::showResource(const PublicResource &resource)
{
    ScrollColumn scroll = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), 16, 12), kResourceDetailMaxWidth);
    scroll.scroll->setObjectName(QStringLiteral("publicResourceDetailScroll"));
    QWidget *content = scroll.content;
    QVBoxLayout *column = scroll.column;
    column->setSpacing(0);
    column->addWidget(resourceLabel(resource.title, playfairTitle(24), QStringLiteral("publicResourceTitle"), content));
    column->addSpacing(16);
    // A new player for every resource shown, never one carried over.
    m_player = new YoutubeResourcePlayer(resource.youtubeVideoId, m_observer, this, content);
    column->addWidget(m_player);
    column->addSpacing(20);

    auto *rows = new QVBoxLayout;
    rows->setSpacing(8);
    if (!resource.organizationName.isEmpty()) {
        // Stays empty when the organisation has a name but no id, as there is then no page to lead
        // to. The venue below follows the same rule.
        std::function<void()> open;
        if (resource.organizationId) {
            // The id is copied because `resource` belongs to the finished `load` by the time of a
            // click.
            open = [this, id = *resource.organizationId] {
                appPush(this, QStringLiteral("/resources/organizations/") + QString::number(id));
            };
        }
        rows->addWidget(resourceLinkRow(Glyph::kUsers, resource.organizationName, QStringLiteral("Organization"),
                                        std::move(open), QStringLiteral("resourceOrganizationRow"), content));
    }
    if (!resource.venueName.isEmpty()) {
        std::function<void()> open;
        if (resource.venueId) {
            open = [this, id = *resource.venueId] {
                appPush(this, QStringLiteral("/resources/venues/") + QString::number(id));
            };
        }
        rows->addWidget(resourceLinkRow(Glyph::kMapMarker, resource.venueName,
                                        resource.city.isEmpty() ? QStringLiteral("Venue") : resource.city,
                                        std::move(open), QStringLiteral("resourceVenueRow"), content));
    }
    column->addLayout(rows);

    const QString kind = joinedNonEmpty({resource.resourceType, resource.language});
    // With neither a type nor a language the label is left out along with its margins, so no blank
    // band appears.
    if (!kind.isEmpty()) {
        QLabel *label = resourceLabel(kind, openSansBody(), QStringLiteral("publicResourceKind"), content);
        label->setContentsMargins(0, 12, 0, 12);
        column->addWidget(label);
    }
    if (!resource.description.isEmpty()) {
        auto *description = new ResourceExpandableText(resource.description,
                                                       openSansBody(AppColors::color(AppColors::kInk)), 3, content);
        description->setObjectName(QStringLiteral("publicResourceDescription"));
        column->addWidget(description);
    }
    // One non-empty list is enough for the heading; with both empty the whole section is skipped,
    // spacing included.
    if (!resource.authors.isEmpty() || !resource.books.isEmpty()) {
        column->addSpacing(24);
        column->addWidget(resourceLabel(QStringLiteral("Related books and authors"), playfairTitle(18),
                                        QStringLiteral("publicResourceRelatedHeading"), content));
        column->addSpacing(8);
        auto *chips = new QWidget(content);
        chips->setObjectName(QStringLiteral("publicResourceChips"));
        auto *flow = new FlowLayout(chips, 8, 8);
        // Authors come before books, each group in its list's order. The pointers spare copying
        // the lists.
        for (const QList<PublicResourceLink> *links : {&resource.authors, &resource.books}) {
            for (const PublicResourceLink &link : *links)
                flow->addWidget(resourceLinkChip(link, this, chips));
        }
        column->addWidget(chips);
    }
    // Takes up spare height, so a short page stays at the top and its rows do not spread out.
    column->addStretch(1);
    m_status->showContent(scroll.scroll);
}

} // namespace kiru

#include "moc_public_resource_detail_page.cpp"
