/*
 * Builds the card of one post in a feed and reports what the user does with it. The constructor
 * lays out the author row, the body and the action chips, then calls `update`, which stores the
 * newest record and refreshes counts, icons and enabled states. The body is a plain widget without
 * a click signal, so the card watches it through `eventFilter` and turns clicks and keys into
 * `openRequested`. The signals carry no arguments; a receiver can read the record from `post`.
 */
#include "features/posts/presentation/widgets/post_feed_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/clamped_label.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/placed_size_hint.h"
#include "core/widgets/word_wrapped_label.h"
#include "features/connections/presentation/links/post_connection_chips.h"
#include "features/posts/presentation/widgets/post_author_row.h"
#include "features/posts/presentation/widgets/post_picture.h"

namespace kiru {

namespace {

// The line limit given to the label that shows the post's text.
constexpr int kCardContentLines = 4;

} // namespace

QToolButton *postActionChip(const QString &objectName, const QString &tooltip, QWidget *parent)
{
    auto *chip = new QToolButton(parent);
    chip->setObjectName(objectName);
    chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chip->setIconSize(QSize(20, 20));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setAutoRaise(true);
    chip->setToolTip(tooltip);
    // The chip's text is going to be a bare count, so assistive tools need the tooltip's words as
    // its name.
    chip->setAccessibleName(tooltip);
    return chip;
}

// `m_post` is declared before `m_author` and so is set first; the author row has to read
// `*m_post`, because `post` has been moved from by then. The record must not be null.
PostFeedCard::PostFeedCard(PostRef post, QWidget *parent)
    : QFrame(parent), m_post(std::move(post)), m_author(new PostAuthorRow(*m_post, 20, this)),
      m_like(postActionChip(QStringLiteral("postLike"), QStringLiteral("Like"), this)),
      m_comment(postActionChip(QStringLiteral("postComment"), QStringLiteral("Comment"), this))
{
    setObjectName(QStringLiteral("postFeedCard"));
    setProperty("kiruRole", QStringLiteral("card"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kSm);
    column->setSpacing(Spacing::kMd);

    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::kSm);
    head->addWidget(m_author, 1);
    connect(m_author, &PostAuthorRow::clicked, this, &PostFeedCard::authorRequested);
    // The card is not told who is signed in, so the record's flag alone decides ownership. Without
    // the button `m_follow` stays null.
    if (!m_post->isOwnPost && m_post->userId > 0) {
        m_follow = new QToolButton(this);
        m_follow->setObjectName(QStringLiteral("postFollow"));
        m_follow->setAutoRaise(true);
        m_follow->setCursor(Qt::PointingHandCursor);
        m_follow->setIconSize(QSize(20, 20));
        m_follow->setFixedSize(40, 40);
        connect(m_follow, &QToolButton::clicked, this, &PostFeedCard::followRequested);
        head->addWidget(m_follow, 0, Qt::AlignVCenter);
    }
    column->addLayout(head);

    // Events that reach the filter during `buildBody` are passed on, as `m_body` is still null and
    // matches no watched object.
    m_body = buildBody(*m_post);
    column->addWidget(m_body);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(Spacing::kXs);
    actions->addWidget(m_like);
    m_comment->setIcon(AppIcons::glyphIcon(Glyph::kCommentOutline, 20, AppColors::color(AppColors::kGrey)));
    actions->addWidget(m_comment);
    actions->addStretch();
    column->addLayout(actions);
    connect(m_like, &QToolButton::clicked, this, &PostFeedCard::likeRequested);
    connect(m_comment, &QToolButton::clicked, this, &PostFeedCard::commentRequested);
    // Comes last because it writes to the widgets made above; until then the chips have no counts
    // and the follow button has no icon.
    update(m_post, false, false);
}

void insertFeedCard(QVBoxLayout *column, int index, PostFeedCard *card)
{
    column->insertWidget(index, card);
    // The column must already belong to a widget, as the result is used without a check.
    QWidget *holder = column->parentWidget();
    const QMargins margins = column->contentsMargins();
    // Sets the width the column is going to give the card: a holder with 600 of content width and
    // margins of 16 on both sides makes it 568. The height is left for the layout to settle.
    card->resize(holder->contentsRect().width() - margins.left() - margins.right(), card->height());
    // Under a hidden holder no call is needed, since the card appears together with it.
    if (holder->isVisible())
        card->show();
}

QSize PostFeedCard::sizeHint() const
{
    return placedSizeHint(*this);
}

QWidget *PostFeedCard::buildBody(const PostEntity &post)
{
    // The part of a card a tap opens.
    auto *body = new PlacedHintWidget(this);
    body->setObjectName(QStringLiteral("postFeedCardBody"));
    body->setCursor(Qt::PointingHandCursor);
    body->installEventFilter(this);
    // Takes focus by Tab as well as by click, so the post can be opened from the keyboard; the
    // name and role below present the body as a button called after the title.
    body->setFocusPolicy(Qt::StrongFocus);
    body->setAccessibleName(post.title);
    setAccessibleRole(body, QAccessible::Button);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    auto *chips = new PostConnectionChips(post.related, body);
    // The chips keep their own mouse events, unlike the title, picture and text below.
    column->addWidget(chips);
    auto *title = new WordWrappedLabel(post.title, body);
    title->setObjectName(QStringLiteral("postFeedTitle"));
    applyTextStyle(title, playfairTitle(17, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold));
    // Lets a press on the title go to the body behind it, where the event filter sees it. The
    // picture and the text need the same, or clicks on them would not be seen as clicks on the
    // body.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    if (post.imageUrl && !post.imageUrl->isEmpty()) {
        auto *picture = new PostPicture(*post.imageUrl, body);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(picture);
    }
    auto *content = new ClampedLabel(post.content, kCardContentLines, body);
    content->setObjectName(QStringLiteral("postFeedContent"));
    applyTextStyle(content, openSansBody(AppColors::color(AppColors::kSlate)));
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(content);
    return body;
}

// Title, text, picture and link chips stay as built, so the record has to be of the same post with
// the same content. The name hides QWidget::update.
void PostFeedCard::update(const PostRef &post, bool likeBusy, bool followBusy)
{
    m_post = post;
    m_author->setFollowersCount(post->followersCount);
    if (m_follow) {
        const QString tip = post->isFollowing ? QStringLiteral("Following") : QStringLiteral("Follow");
        m_follow->setIcon(AppIcons::glyphIcon(post->isFollowing ? Glyph::kUser : Glyph::kUserPlus, 20,
                                              AppColors::color(AppColors::kNavy)));
        m_follow->setToolTip(tip);
        m_follow->setAccessibleName(tip);
        // The two busy flags are independent: a running follow blocks only this button and leaves
        // the like chip usable.
        m_follow->setEnabled(!followBusy);
    }
    m_like->setText(QString::number(post->likesCount));
    m_like->setIcon(post->isLiked ? AppIcons::glyphIcon(Glyph::kHeart, 20, AppColors::color(AppColors::kErrorRed))
                                  : AppIcons::glyphIcon(Glyph::kHeartOutline, 20, AppColors::color(AppColors::kGrey)));
    // Names what a click would do, whereas the follow button's tip above names the present state.
    const QString likeTip = post->isLiked ? QStringLiteral("Unlike") : QStringLiteral("Like");
    m_like->setToolTip(likeTip);
    m_like->setAccessibleName(likeTip);
    m_like->setEnabled(!likeBusy);
    m_comment->setText(QString::number(post->commentsCount));
}

// Returning true ends the event here; what falls through to the base class goes on to the body as
// usual.
bool PostFeedCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_body)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Taken, so the release comes back here.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // These keys do what a click does. Others fall through, so Tab still moves the focus.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Q_EMIT openRequested();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Opening waits for the release and needs the pointer still inside, so a press can be
        // called off by dragging away. The position is relative to the body, like `rect`: in a
        // body 300 wide, a release at x 310 does nothing.
        if (mouse->button() == Qt::LeftButton && m_body->rect().contains(mouse->position().toPoint())) {
            Q_EMIT openRequested();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kiru

#include "moc_post_feed_card.cpp"
