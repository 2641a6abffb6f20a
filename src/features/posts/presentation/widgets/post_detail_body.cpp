/*
 * Lays out a loaded post as one column of widgets and keeps its changing parts current. The
 * constructor copies the post, the comments and the user id, builds the widgets and ends with
 * `update`, which fills in the follow and like states. `shows` compares a later answer with those
 * copies, so a caller can tell whether `update` is enough or a new body has to be built. Clicks
 * leave as signals; nothing here changes the post itself.
 */
#include "features/posts/presentation/widgets/post_detail_body.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/selectable_text_label.h"
#include "features/connections/presentation/links/post_connection_chips.h"
#include "features/posts/presentation/widgets/post_author_row.h"
#include "features/posts/presentation/widgets/post_picture.h"

namespace kiru {

namespace {

// Returned without a parent: the layout that takes it in provides one, so the caller has to add it
// to a layout that belongs to a widget.
QWidget *pendingNotice()
{
    auto *notice = new QFrame;
    notice->setObjectName(QStringLiteral("postPendingNotice"));
    const QColor amber = AppColors::color(AppColors::kAmber);
    // The three channels go in as one text, so `%1` can serve both rgba() calls with different
    // alphas: 36 of 255 for the fill, about 14 percent, and 128 for the border, about half.
    const QString rgb = QStringLiteral("%1, %2, %3").arg(amber.red()).arg(amber.green()).arg(amber.blue());
    // The selector names the object because QLabel is a QFrame too: a plain QFrame rule would also
    // draw the box around the labels inside.
    notice->setStyleSheet(QStringLiteral("QFrame#postPendingNotice { background: rgba(%1, 36); "
                                         "border: 1px solid rgba(%1, 128); border-radius: 10px; }")
                              .arg(rgb));
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(Spacing::kMd, Spacing::kSm, Spacing::kMd, Spacing::kSm);
    row->setSpacing(Spacing::kSm);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(Glyph::kHourglassHalf, 16, AppColors::color(AppColors::kAmber)));
    // Held at the top, so the hourglass stays beside the first line when the text takes several.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(selectableTextLabel(QString::fromUtf8(PostDetailBody::kPendingNotice),
                                       bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kInk)),
                                       QStringLiteral("postPendingText")),
                   1);
    return notice;
}

} // namespace

// `post` and the entries of `comments` must not be null, as they are dereferenced without a check.
PostDetailBody::PostDetailBody(const PostRef &post, const QList<PostCommentRef> &comments, int signedInUserId,
                               QWidget *parent)
    : QWidget(parent), m_built(*post), m_builtForUserId(signedInUserId), m_author(new PostAuthorRow(*post, 22))
{
    // Copied by value, since `shows` has to compare with the state at build time, whatever becomes
    // of the records later.
    for (const PostCommentRef &comment : comments)
        m_builtComments.append(*comment);
    setObjectName(QStringLiteral("postDetailBody"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kMd);
    column->addWidget(selectableTextLabel(post->title,
                                          playfairTitle(22, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold),
                                          QStringLiteral("postDetailTitle")));

    auto *authorRow = new QHBoxLayout;
    authorRow->setSpacing(Spacing::kSm);
    authorRow->addWidget(m_author, 1);
    const int userId = post->userId;
    // The id is captured by value because `post` is a reference that may be gone when the click
    // comes.
    connect(m_author, &PostAuthorRow::clicked, this, [this, userId] { Q_EMIT authorRequested(userId); });
    // Either the record's flag or equal ids make the post the user's own. The ids count only above
    // 0: a user 7 matches an author 7, but 0 and 0 is no match.
    const bool ownPost = post->isOwnPost || (signedInUserId > 0 && signedInUserId == userId);
    // For an own post, or an author id below 1, `m_follow` stays null; `update` and callers of
    // `followButton` have to allow for that.
    if (!ownPost && userId >= 1) {
        m_follow = new QPushButton;
        m_follow->setObjectName(QStringLiteral("postDetailFollow"));
        m_follow->setProperty("kiruVariant", QStringLiteral("text"));
        m_follow->setCursor(Qt::PointingHandCursor);
        connect(m_follow, &QPushButton::clicked, this, &PostDetailBody::followRequested);
        authorRow->addWidget(m_follow, 0, Qt::AlignVCenter);
    }
    // The author row and the follow button have no parent until here; adding their layout to the
    // column makes them children of this body.
    column->addLayout(authorRow);

    // An absent address and an empty one both mean no picture.
    if (post->imageUrl && !post->imageUrl->isEmpty())
        column->addWidget(new PostPicture(*post->imageUrl));
    auto *chips = new PostConnectionChips(post->related);
    column->addWidget(chips);
    // Decided only while building: `update` neither adds nor removes the notice, but a changed
    // `approvalStatus` makes `shows` return false.
    if (post->isPending())
        column->addWidget(pendingNotice());
    column->addWidget(selectableTextLabel(
        post->content,
        bodyStyle(TextSize::kEmphasis, QFont::Normal, AppColors::color(AppColors::kInk)).withLineHeight(1.45),
        QStringLiteral("postDetailContent")));

    auto *counts = new QHBoxLayout;
    counts->setSpacing(Spacing::kSm);
    m_like = new QPushButton;
    m_like->setObjectName(QStringLiteral("postDetailLike"));
    m_like->setProperty("kiruVariant", QStringLiteral("text"));
    m_like->setCursor(Qt::PointingHandCursor);
    m_like->setIconSize(QSize(22, 22));
    connect(m_like, &QPushButton::clicked, this, &PostDetailBody::likeRequested);
    counts->addWidget(m_like);
    auto *bubble = new QLabel;
    bubble->setPixmap(AppIcons::glyphPixmap(Glyph::kCommentOutline, 20, AppColors::color(AppColors::kGrey)));
    counts->addSpacing(Spacing::kMd);
    counts->addWidget(bubble);
    // Counts the comments handed in and is not refreshed by `update`; a different number of
    // comments makes `shows` return false.
    counts->addWidget(selectableTextLabel(QString::number(comments.size()),
                                          openSansBody(AppColors::color(AppColors::kSlate)),
                                          QStringLiteral("postDetailCommentsCount")));
    counts->addStretch();
    column->addLayout(counts);

    auto *divider = new QFrame;
    divider->setProperty("kiruRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    column->addWidget(selectableTextLabel(QStringLiteral("Comments"),
                                          playfairTitle(18, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold),
                                          QStringLiteral("postCommentsHeading")));
    // Appends to the end of the column, so it has to run after the heading and before the stretch
    // that takes up the spare height.
    buildComments(comments);
    column->addStretch(1);
    update(post, false);
}

void PostDetailBody::buildComments(const QList<PostCommentRef> &comments)
{
    // The cast is unchecked: the constructor must have installed its QVBoxLayout before this runs.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (comments.isEmpty()) {
        layout->addWidget(selectableTextLabel(QStringLiteral("No comments yet"),
                                              openSansBody(AppColors::color(AppColors::kGrey)),
                                              QStringLiteral("postNoComments")));
        return;
    }
    for (const PostCommentRef &comment : comments) {
        auto *tile = new QWidget;
        tile->setObjectName(QStringLiteral("postComment"));
        auto *lines = new QVBoxLayout(tile);
        lines->setContentsMargins(0, 0, 0, Spacing::kXs);
        lines->setSpacing(Spacing::k2xs);
        // Only an absent name becomes "Member"; an empty one is shown as it is.
        lines->addWidget(
            selectableTextLabel(comment->authorName.value_or(QStringLiteral("Member")),
                                bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kInk)),
                                QStringLiteral("postCommentName")));
        lines->addWidget(selectableTextLabel(comment->comment, openSansBody(AppColors::color(AppColors::kSlate)),
                                             QStringLiteral("postCommentText")));
        layout->addWidget(tile);
    }
}

// Leaves out `likesCount`, `isLiked`, `followersCount` and `isFollowing`: after a like this still
// returns true, while an edited title returns false. The user id takes part because the follow
// button depends on it.
bool PostDetailBody::shows(const PostEntity &post, const QList<PostCommentRef> &comments, int signedInUserId) const
{
    if (signedInUserId != m_builtForUserId || comments.size() != m_builtComments.size())
        return false;
    // Compares by position, with the size check above keeping the index valid in both lists. Two
    // different comments that swapped places count as a change.
    for (qsizetype i = 0; i < comments.size(); ++i) {
        if (comments.at(i)->comment != m_builtComments.at(i).comment ||
            comments.at(i)->authorName != m_builtComments.at(i).authorName)
            return false;
    }
    const PostEntity &b = m_built;
    return post.id == b.id && post.userId == b.userId && post.title == b.title && post.content == b.content &&
           post.authorName == b.authorName && post.authorImageUrl == b.authorImageUrl && post.imageUrl == b.imageUrl &&
           post.isOwnPost == b.isOwnPost && post.approvalStatus == b.approvalStatus && post.related == b.related;
}

// Expects a record of the post the body was built from, since title, text and picture are not
// touched. The name hides QWidget::update, so a repaint asked for through this type has to name
// the base class.
void PostDetailBody::update(const PostRef &post, bool busy)
{
    m_author->setFollowersCount(post->followersCount);
    if (m_follow) {
        m_follow->setText(post->isFollowing ? QStringLiteral("Following") : QStringLiteral("Follow"));
        // Clearing the button's own sheet when not following keeps the grey from staying on after
        // an unfollow.
        m_follow->setStyleSheet(post->isFollowing ? QStringLiteral("QPushButton#postDetailFollow { color: %1; }")
                                                        .arg(AppColors::color(AppColors::kGrey).name())
                                                  : QString());
        m_follow->setEnabled(!busy);
    }
    m_like->setText(QString::number(post->likesCount));
    m_like->setIcon(post->isLiked ? AppIcons::glyphIcon(Glyph::kHeart, 22, AppColors::color(AppColors::kErrorRed))
                                  : AppIcons::glyphIcon(Glyph::kHeartOutline, 22, AppColors::color(AppColors::kGrey)));
    // The tip names what a click would do, while the heart shows the present state. It is also the
    // accessible name, because the button's text is a bare number.
    const QString tip = post->isLiked ? QStringLiteral("Unlike") : QStringLiteral("Like");
    m_like->setToolTip(tip);
    m_like->setAccessibleName(tip);
    m_like->setEnabled(!busy);
}

} // namespace kiru

#include "moc_post_detail_body.cpp"
