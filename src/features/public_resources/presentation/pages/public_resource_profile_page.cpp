/*
 * Opens one venue or organisation: a framed status view while the profile loads, then a resource
 * list with the profile's header on top. load() fetches the profile and chooses between a failure,
 * a profile that does not exist, and showProfile(). That method hands the header from
 * buildHeader() and the shared repository to a new PublicResourcesPage, then hides the frame,
 * since the list page brings a scaffold and title of its own. The header's buttons act through
 * this page, whether they open an address or push another venue.
 */
#include "features/public_resources/presentation/pages/public_resource_profile_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/images/kiru_network_image.h"
#include "features/public_resources/data/public_resources_repository.h"
#include "features/public_resources/presentation/pages/public_resources_page.h"
#include "features/public_resources/presentation/widgets/resource_expandable_text.h"
#include "features/public_resources/presentation/widgets/resource_page_parts.h"
#include "features/public_resources/presentation/widgets/resource_player_support.h"

namespace kiru {

namespace {

// Makes a button of the "text" variant. Without an icon it shows its label alone, as the link to
// the parent venue does.
QPushButton *profileTextButton(const QString &label, std::optional<char16_t> icon, const QString &objectName,
                               QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    if (icon) {
        button->setIcon(AppIcons::glyphIcon(*icon, 16, AppColors::color(AppColors::kNavy)));
        button->setIconSize(QSize(16, 16));
    }
    return button;
}

// Leaves out an empty part together with its separator. A profile with a type and the city Lyon
// gives the type's label, " · " and "Lyon"; without a type it gives just "Lyon", and with neither
// an empty string.
QString typeAndCity(const PublicResourceProfile &profile)
{
    QStringList parts;
    if (!profile.type.isEmpty())
        parts.append(profile.typeLabel());
    if (!profile.city.isEmpty())
        parts.append(profile.city);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

PublicResourceProfilePage::PublicResourceProfilePage(int id, bool isVenue, QWidget *parent)
    : QWidget(parent), m_id(id), m_isVenue(isVenue), m_repository(PublicResourcesRepositoryImpl::forApp()),
      m_frame(new AccountPageScaffold(isVenue ? QStringLiteral("Venue") : QStringLiteral("Organization"), this)),
      m_status(new StatusBody(LoadingVariant::cards, [this] { load(); }))
{
    setObjectName(QStringLiteral("publicResourceProfilePage"));
    setUpResourcePage(m_frame, m_status, [this] { load(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // load() runs up to its first wait within this call and uses m_status at once, so the status
    // view must be in its frame by now.
    load();
}

QCoro::Task<> PublicResourceProfilePage::load()
{
    // The page may be deleted while the coroutine waits. The pointer then turns null, and it is
    // checked before a member is read again.
    const QPointer<PublicResourceProfilePage> self(this);
    const int request = ++m_request;
    m_status->showLoading();
    std::optional<PublicResourceProfile> profile;
    // The empty optional alone cannot tell two outcomes apart: an answer without a profile and an
    // exception both leave it empty. The flag marks the exception, which gets the failure message
    // instead of "no longer available".
    bool failed = false;
    try {
        const std::shared_ptr<PublicResourcesRepositoryImpl> repository = m_repository;
        profile = co_await repository->profile(m_id, m_isVenue);
    } catch (...) {
        logSwallowed(lcNet, "could not load a community profile");
        failed = true;
    }
    // The pointer is tested first because m_request belongs to the page. If request 1 answers
    // after request 2 has started, 1 no longer equals m_request and its answer is dropped.
    if (!self || request != m_request)
        co_return;
    if (failed)
        m_status->showFailure(QStringLiteral("Profile could not load."));
    else if (!profile)
        m_status->showEmpty(QStringLiteral("This profile is no longer available."));
    else
        showProfile(*profile);
}

void PublicResourceProfilePage::showProfile(const PublicResourceProfile &profile)
{
    m_list = new PublicResourcesPage(profile.filter(), profile.name, buildHeader(profile), m_repository, this);
    layout()->addWidget(m_list);
    m_frame->hide();
}

QWidget *PublicResourceProfilePage::buildHeader(const PublicResourceProfile &profile)
{
    // Built without a parent, because the PublicResourcesPage that receives it takes it over.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("resourceProfileHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(4);
    if (!profile.isVenue && !profile.logoUrl.isEmpty()) {
        auto *logo = new KiruNetworkImage(header);
        logo->setObjectName(QStringLiteral("resourceProfileLogo"));
        logo->setImageSize(88, 88);
        logo->setFit(ImageFit::cover);
        logo->setBorderRadius(14);
        logo->setUrl(profile.logoUrl);
        column->addWidget(logo, 0, Qt::AlignLeft);
        column->addSpacing(12);
    }
    column->addWidget(resourceLabel(profile.name, playfairTitle(24), QStringLiteral("resourceProfileName"), header));
    column->addWidget(resourceLabel(typeAndCity(profile), openSansBody(AppColors::color(AppColors::kSlate)),
                                    QStringLiteral("resourceProfileTypeCity"), header));
    if (!profile.isVenue) {
        // A button serves as a plain badge here. The chip variant replaces the text one set by the
        // helper, and with no focus, no hand cursor and no click handler it does nothing when
        // pressed.
        auto *verified = profileTextButton(QStringLiteral("Verified organization"), Glyph::kCheckCircle,
                                           QStringLiteral("resourceProfileVerified"), header);
        verified->setProperty("kiruVariant", QStringLiteral("chip"));
        verified->setIconSize(QSize(18, 18));
        verified->setFocusPolicy(Qt::NoFocus);
        verified->setCursor(Qt::ArrowCursor);
        column->addWidget(verified, 0, Qt::AlignLeft);
    }
    if (!profile.description.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(new ResourceExpandableText(profile.description, std::nullopt, 3, header));
        column->addSpacing(12);
    }
    if (!profile.address.isEmpty())
        column->addWidget(
            resourceLabel(profile.address, openSansBody(), QStringLiteral("resourceProfileAddress"), header));
    if (!profile.channelUrl.isEmpty()) {
        auto *channel = profileTextButton(QStringLiteral("Official channel"), Glyph::kLink,
                                          QStringLiteral("resourceProfileChannel"), header);
        // The address is captured by value because the profile is a local of load() and is gone by
        // the time of a click.
        connect(channel, &QPushButton::clicked, this, [this, address = profile.channelUrl] {
            openResourceAddress(this, address, QString::fromLatin1(kChannelOpenFailedText));
        });
        column->addWidget(channel, 0, Qt::AlignLeft);
    }
    if (!profile.googleMapsLink.isEmpty()) {
        auto *map = profileTextButton(QStringLiteral("Open in Google Maps"), Glyph::kMap,
                                      QStringLiteral("resourceProfileMap"), header);
        connect(map, &QPushButton::clicked, this, [this, address = profile.googleMapsLink] {
            openResourceAddress(this, address, QString::fromLatin1(kChannelOpenFailedText));
        });
        column->addWidget(map, 0, Qt::AlignLeft);
    }
    // A venue inside another one links to it: a parentVenueId of 7 pushes "/resources/venues/7".
    // The id is copied out of the optional for the later click.
    if (profile.parentVenueId) {
        auto *parentVenue = profileTextButton(QStringLiteral("Inside ") + profile.parentName, std::nullopt,
                                              QStringLiteral("resourceProfileParent"), header);
        connect(parentVenue, &QPushButton::clicked, this, [this, id = *profile.parentVenueId] {
            appPush(this, QStringLiteral("/resources/venues/") + QString::number(id));
        });
        column->addWidget(parentVenue, 0, Qt::AlignLeft);
    }
    column->addSpacing(12);
    column->addWidget(resourceLabel(QStringLiteral("Published resources"), playfairTitle(18),
                                    QStringLiteral("resourceProfilePublished"), header));
    return header;
}

} // namespace kiru

#include "moc_public_resource_profile_page.cpp"
