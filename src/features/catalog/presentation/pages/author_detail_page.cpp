/*
 * Shows one author and keeps the page in step with a bloc. The constructor and reload send events
 * to the bloc, its state changes call render, and render picks the loading, failure, empty or
 * content body. Content is built from scratch by buildContent, so m_shown remembers the author on
 * show and lets render skip a rebuild that would change nothing.
 */
#include "features/catalog/presentation/pages/author_detail_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/widgets/author_avatar.h"
#include "features/catalog/presentation/widgets/catalog_list_row.h"
#include "features/connections/presentation/section/connected_content_section.h"

namespace kiru {

namespace {

constexpr qreal kAuthorHeaderAvatarRadius = 40;
constexpr qreal kAuthorHeaderLetterSize = 28;
constexpr qreal kAuthorHeaderNameSize = 26;
constexpr qreal kAuthorAboutHeadingSize = 18;

} // namespace

AuthorDetailPage::AuthorDetailPage(int authorId, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Author"), parent), m_authorId(authorId),
      m_bloc(appServices().get<AuthorDetailBloc>()),
      m_status(new StatusBody(LoadingVariant::cards, [this] { reload(); }))
{
    setObjectName(QStringLiteral("authorDetailPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);

    // Stands in for pulling the page down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &AuthorDetailPage::reload);

    // Connected before the first event is added, so a state change raised while the event is being
    // added still reaches render. The direct render call below draws the current state without
    // waiting for a signal.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AuthorDetailPage::render);
    m_bloc->add(AuthorDetailLoadRequested{m_authorId});
    render();
}

AuthorDetailPage::~AuthorDetailPage()
{
    // The bloc is held by a shared pointer, so dropping this page's reference need not end it; it
    // is closed explicitly.
    m_bloc->close();
}

// Serves both the refresh key and the callback given to the status body. Nothing is drawn here:
// the outcome arrives through stateChanged and render.
void AuthorDetailPage::reload()
{
    m_bloc->add(AuthorDetailRefreshRequested{m_authorId});
}

void AuthorDetailPage::render()
{
    const AuthorDetailState &state = m_bloc->state();
    // Runs before the early returns below, so a refresh notice is handled whichever body is shown.
    // The counter is a member because it has to last from one render to the next.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    appBar()->setTitle(state.author ? state.author->name : QStringLiteral("Author"));
    // No author can have this id: nothing was asked, so nothing will come.
    if (m_authorId <= 0) {
        m_status->showEmpty(QStringLiteral("Not found"));
        return;
    }
    switch (state.status) {
    case AuthorDetailStatus::Initial:
    case AuthorDetailStatus::Loading:
        // Loading and failure replace the content, so the remembered author is dropped with it and
        // the same author arriving next is built again.
        m_shown.reset();
        m_status->showLoading();
        return;
    case AuthorDetailStatus::Failure:
        m_shown.reset();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load author")));
        return;
    case AuthorDetailStatus::Success:
        break;
    }
    // Success without an author leaves the current body alone; buildContent below needs a value to
    // dereference.
    if (!state.author)
        return;
    // Both tests are needed: an equal author may be skipped only while its content is really on
    // show. Skipping keeps the widgets, their scroll position and the related content section,
    // which a rebuild would create anew.
    if (m_status->status() == BodyStatus::content && m_shown == state.author)
        return;
    m_shown = state.author;
    m_status->showContent(buildContent(*state.author));
}

QWidget *AuthorDetailPage::buildContent(const AuthorDetailEntity &author)
{
    ScrollColumn page = makeScrollColumn(
        QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, shellScrollBottomPadding(ViewInsets::of(this))));
    page.scroll->setObjectName(QStringLiteral("authorDetailScroll"));
    page.column->setSpacing(Spacing::kMd);

    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::kLg);
    header->addWidget(
        authorAvatar(author.name, author.profileImageUrl, kAuthorHeaderAvatarRadius, kAuthorHeaderLetterSize));
    auto *names = new QVBoxLayout;
    names->setSpacing(Spacing::kXs);
    auto *name = new VerifiedName;
    name->setObjectName(QStringLiteral("authorDetailName"));
    TextStyle nameStyle = playfairTitle(kAuthorHeaderNameSize, AppColors::color(AppColors::kNavy));
    nameStyle.weight = QFont::Bold;
    name->setTextStyle(nameStyle);
    name->setName(author.name, author.verifiedBadge);
    // Equal stretches above and below the two lines centre them vertically beside the avatar.
    names->addStretch();
    names->addWidget(name);
    names->addWidget(catalogCardText(QStringLiteral("Books, PDFs, audio, posts and resources"),
                                     bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)),
                                     QStringLiteral("authorDetailLine")));
    names->addStretch();
    header->addLayout(names, 1);
    page.column->addLayout(header);

    // An absent text and one of blanks only both end up empty here, so neither leaves an "About"
    // heading with nothing under it.
    const QString about = author.about.value_or(QString()).trimmed();
    if (!about.isEmpty()) {
        page.column->addSpacing(Spacing::kSm);
        TextStyle headingStyle = playfairTitle(kAuthorAboutHeadingSize, AppColors::color(AppColors::kNavy));
        headingStyle.weight = QFont::Bold;
        page.column->addWidget(catalogCardText(QStringLiteral("About"), headingStyle, QStringLiteral("authorAbout")));
        page.column->addWidget(
            catalogCardText(about, openSansBody(AppColors::color(AppColors::kInk)), QStringLiteral("authorAboutText")));
    }
    // Everything linked to the author of the route (never an id from the
    // reply), loaded by the section itself after the author.
    ConnectedContentOptions related;
    related.authorId = m_authorId;
    related.layout = ConnectedContentLayout::quantityTabs;
    page.column->addWidget(new ConnectedContentSection(std::move(related)));
    // The room below a short page goes to the end, not between the parts.
    page.column->addStretch(1);
    return page.scroll;
}

} // namespace kiru

#include "moc_author_detail_page.cpp"
