/*
 * Lists every venue or organisation the repository returns as rows that open a profile, with a
 * search field above them. load() fetches the whole directory, showProfiles() builds the scroll
 * view for the first answer, and showMatches() refills the rows from the stored profiles and the
 * filter text. Typing therefore filters locally and sends no request. A request counter and a
 * guarded pointer keep a late answer from overwriting a newer load or touching a deleted page.
 */
#include "features/public_resources/presentation/pages/public_resource_directory_page.h"

#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/public_resources/data/public_resources_repository.h"
#include "features/public_resources/presentation/widgets/resource_page_parts.h"

namespace kiru {

namespace {

constexpr int kDirectoryMaxWidth = 860;

} // namespace

PublicResourceDirectoryPage::PublicResourceDirectoryPage(bool isVenue, QWidget *parent)
    : AccountPageScaffold(isVenue ? QStringLiteral("Community venues") : QStringLiteral("Community organizations"),
                          parent),
      m_isVenue(isVenue), m_repository(PublicResourcesRepositoryImpl::forApp()),
      m_status(new StatusBody(LoadingVariant::cards, [this] { load(); }))
{
    setObjectName(QStringLiteral("publicResourceDirectoryPage"));
    setUpResourcePage(this, m_status, [this] { load(); });
    load();
}

QList<PublicResourceProfile> PublicResourceDirectoryPage::matching(const QList<PublicResourceProfile> &profiles,
                                                                   const QString &filter)
{
    if (filter.isEmpty())
        return profiles;
    const QString wanted = filter.toLower();
    QList<PublicResourceProfile> kept;
    for (const PublicResourceProfile &profile : profiles) {
        // Joining name and city lets a filter span both: "hall par" keeps "Town Hall" in "Paris".
        // Blanks in the filter count, so two spaces typed between those words would not match.
        if ((profile.name + QLatin1Char(' ') + profile.city).toLower().contains(wanted))
            kept.append(profile);
    }
    return kept;
}

QCoro::Task<> PublicResourceDirectoryPage::load()
{
    const QPointer<PublicResourceDirectoryPage> self(this);
    const int request = ++m_request;
    // A reload keeps the list on show until the answer comes.
    if (m_status->status() != BodyStatus::content)
        m_status->showLoading();
    std::optional<QList<PublicResourceProfile>> profiles;
    try {
        // The local copy keeps the repository alive through the wait, even if the page and its
        // member are deleted meanwhile.
        const std::shared_ptr<PublicResourcesRepositoryImpl> repository = m_repository;
        profiles = co_await repository->directory(m_isVenue);
    } catch (...) {
        logSwallowed(lcNet, "could not load a community directory");
    }
    // A load started during the wait raises m_request. With requests 1 and 2 under way, only the
    // answer to 2 is shown, whichever comes first.
    if (!self || request != m_request)
        co_return;
    if (!profiles) {
        m_status->showFailure(QStringLiteral("Directory could not load."));
        co_return;
    }
    m_profiles = *profiles;
    showProfiles();
}

void PublicResourceDirectoryPage::showProfiles()
{
    // A reload with the list still standing only refills the rows, so the search field keeps its
    // text and focus. After a failure view the widgets are built anew.
    if (m_status->status() == BodyStatus::content && m_search) {
        showMatches();
        return;
    }
    ScrollColumn scroll = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), 16, 16), kDirectoryMaxWidth);
    scroll.scroll->setObjectName(QStringLiteral("resourceDirectoryScroll"));
    QVBoxLayout *column = scroll.column;
    column->setSpacing(0);
    m_search = resourceSearchField(QStringLiteral("Search names or cities"), QStringLiteral("resourceDirectorySearch"),
                                   200, scroll.content);
    // Set before the signal is connected, so restoring the filter does not run showMatches() while
    // the new rows and empty label are still to be made.
    m_search->setText(m_filter);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter = text;
        showMatches();
    });
    column->addWidget(m_search);
    column->addSpacing(16);
    m_noMatch =
        resourceLabel(QStringLiteral("No matching profiles yet."), openSansBody(AppColors::color(AppColors::kSlate)),
                      QStringLiteral("resourceDirectoryEmpty"), scroll.content);
    m_noMatch->setContentsMargins(24, 24, 24, 24);
    column->addWidget(m_noMatch);
    m_rowsHost = new QWidget(scroll.content);
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    column->addWidget(m_rowsHost);
    column->addStretch(1);
    m_status->showContent(scroll.scroll);
    showMatches();
}

void PublicResourceDirectoryPage::showMatches()
{
    // takeAt() hands over the layout item, and deleting that does not delete the row in it, so
    // both are deleted. It returns null once the layout is empty.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<PublicResourceProfile> shown = matching(m_profiles, m_filter);
    m_noMatch->setVisible(shown.isEmpty());
    const char16_t icon = m_isVenue ? Glyph::kMapMarker : Glyph::kUsers;
    for (const PublicResourceProfile &profile : shown) {
        const QString subtitle = profile.city.isEmpty() ? profile.typeLabel() : profile.city;
        m_rows->addWidget(resourceLinkRow(
            icon, profile.name, subtitle, [this, location = profile.location()] { appPush(this, location); },
            QStringLiteral("resourceDirectoryRow"), m_rowsHost));
    }
}

} // namespace kiru

#include "moc_public_resource_directory_page.cpp"
