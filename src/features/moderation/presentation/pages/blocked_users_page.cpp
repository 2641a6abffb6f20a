/*
 * Lists the blocked people as cards inside a status body that switches between loading, failure,
 * empty and content. The constructor, the refresh key, the status body's callback and a successful
 * unblock all go through reload() to load(). There a ticket decides what becomes of each answer,
 * and m_users changes only when an answer is to be shown as content. unblock() does not edit the
 * list itself; it asks for a fresh one.
 */
#include "features/moderation/presentation/pages/blocked_users_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/network/result_of.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/moderation/data/datasources/moderation_remote_data_source.h"
#include "features/moderation/presentation/moderation_outcome.h"

namespace kiru {

namespace {
constexpr qreal kBlockedAvatarRadius = 20;
} // namespace

BlockedUsersPage::BlockedUsersPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Blocked users"), parent),
      m_source(appServices().get<ModerationRemoteDataSource>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { reload(); }))
{
    setObjectName(QStringLiteral("blockedUsersPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &BlockedUsersPage::reload);
    // load() runs at once up to its first wait and already uses m_status, so it starts after the
    // body is in place.
    reload();
}

QString BlockedUsersPage::rowName(const BlockedUserEntity &user)
{
    // A user with id 42 and no name is shown as "User #42".
    return user.fullName.isEmpty() ? QStringLiteral("User #") + QString::number(user.userId) : user.fullName;
}

void BlockedUsersPage::reload()
{
    load();
}

QCoro::Task<> BlockedUsersPage::load()
{
    // Taken before the wait, so that loads are ranked by when they started and not by when their
    // answers come in.
    const LatestRequest::Ticket ticket = m_latest.start();
    m_status->showLoading();
    // The coroutine's own share keeps the source alive for the request even if the page goes away.
    const std::shared_ptr<ModerationRemoteDataSource> source = m_source;
    const Result<QList<BlockedUserEntity>> result = co_await resultOf(source->getBlockedUsers());
    // A page gone meanwhile drops this answer, and so does a newer load that
    // already succeeded; a failure never hides the people shown.
    const bool shown = m_status->status() == BodyStatus::content || m_status->status() == BodyStatus::empty;
    switch (ticket.settle(result.isRight(), shown)) {
    case LatestRequest::Outcome::Drop:
        co_return;
    case LatestRequest::Outcome::ShowError:
        m_status->showFailure(shownModerationError(result.left().message));
        co_return;
    case LatestRequest::Outcome::ShowMessage:
        // This branch leaves m_users and the body alone; the failure is told in the snack bar and
        // nowhere else.
        showSnackBar(this, shownModerationError(result.left().message), SnackBarTone::error);
        co_return;
    case LatestRequest::Outcome::ShowContent:
        break;
    }
    // Only ShowContent gets this far, the other outcomes have returned, so there is a list to
    // read.
    m_users = result.right();
    if (m_users.isEmpty()) {
        m_status->showEmpty(QStringLiteral("You have not blocked anyone."), Glyph::kBan);
        co_return;
    }
    // The rows are built anew for each answer shown, so a button can disappear while its own
    // request is still running.
    m_status->showContent(buildList(m_users));
}

QWidget *BlockedUsersPage::buildList(const QList<BlockedUserEntity> &users)
{
    const QMargins insets = shellScrollInsets(ViewInsets::of(this), Spacing::kMd, Spacing::kMd);
    ScrollColumn list = makeScrollColumn(insets);
    list.scroll->setObjectName(QStringLiteral("blockedUsersList"));
    for (const BlockedUserEntity &user : users)
        list.column->addWidget(buildRow(user));
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    list.column->addStretch();
    return list.scroll;
}

QWidget *BlockedUsersPage::buildRow(const BlockedUserEntity &user)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *avatar = new KiruNetworkAvatar(kBlockedAvatarRadius);
    avatar->setIcon(Glyph::kUser);
    // An empty path counts as none, and the avatar keeps the user icon set above.
    if (user.profileImage && !user.profileImage->isEmpty())
        avatar->setUrl(*user.profileImage);
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    row->addSpacing(Spacing::kMd);

    auto *name = new QLabel(rowName(user));
    name->setObjectName(QStringLiteral("blockedUserName"));
    // QLabel would otherwise detect markup and draw a name with tags in it as rich text.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    applyTextStyle(name, bodyStyle(TextSize::kEmphasis, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    row->addWidget(name, 1, Qt::AlignVCenter);

    auto *unblock = new QPushButton(QStringLiteral("Unblock"));
    unblock->setObjectName(QStringLiteral("blockedUserUnblock"));
    unblock->setProperty("kiruVariant", QStringLiteral("text"));
    unblock->setCursor(Qt::PointingHandCursor);
    // Every button here reads "Unblock"; the description tells a screen reader whose it is.
    unblock->setAccessibleDescription(rowName(user));
    // The click handler needs its own copy of the id: `user` is a reference into a list that a
    // later load replaces.
    const int userId = user.userId;
    // The local button hides the method of the same name, hence the explicit `this->`.
    connect(unblock, &QPushButton::clicked, this, [this, userId, unblock] { this->unblock(userId, unblock); });
    row->addWidget(unblock, 0, Qt::AlignVCenter);

    QWidget *card = featureCard(content);
    card->setObjectName(QStringLiteral("blockedUserRow"));
    return card;
}

QCoro::Task<> BlockedUsersPage::unblock(int userId, QWidget *button)
{
    // No question first: unblocking is easy to undo.
    const QPointer<BlockedUsersPage> self(this);
    const QPointer<QWidget> pressed(button);
    // Off during the request, so a second click cannot send it again.
    pressed->setEnabled(false);
    const std::shared_ptr<ModerationRemoteDataSource> source = m_source;
    const ModerationOutcome outcome = co_await moderationOutcome(source->unblockUser(userId));
    // The page may be deleted during the wait; past this point its members are used.
    if (!self)
        co_return;
    showSnackBar(this, outcome.text);
    if (outcome.succeeded) {
        // m_users still holds the person here; the row goes when the new list is shown.
        reload();
        co_return;
    }
    // The list stays as it was.
    if (pressed)
        pressed->setEnabled(true);
}

} // namespace kiru

#include "moc_blocked_users_page.cpp"
