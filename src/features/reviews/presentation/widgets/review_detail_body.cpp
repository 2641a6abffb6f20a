/*
 * Draws one review with its comments and a comment box, and reports clicks through signals instead
 * of acting on them. The constructor lays out the parts that stay fixed, such as title, text and
 * stars; setState() fills in what changes: by-line, follow and like buttons, counts and comments.
 * It must therefore be called after construction, or those parts stay blank. The comments live in
 * one replaceable widget inside m_commentsColumn, rebuilt only when their status or content
 * changes.
 */
#include "features/reviews/presentation/widgets/review_detail_body.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/media_url.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/selectable_text_label.h"
#include "features/reviews/presentation/widgets/review_tile.h"

namespace kiru {

namespace {

constexpr int kReviewDetailCoverWidth = 96;
constexpr int kReviewCommentLines = 4;

// The button comes without parent, text or icon: the layout it is added to gives the parent,
// setState() the rest.
QPushButton *reviewIconButton(const QString &objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

// Returns a row without a parent; the caller's layout takes it over. The avatar keeps to the top
// while the bubble takes the remaining width, so a long comment grows downwards beside it.
QWidget *reviewCommentTile(const ReviewCommentEntity &comment)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("reviewComment"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::kSm);
    auto *avatar = new KiruNetworkAvatar(16);
    avatar->setObjectName(QStringLiteral("reviewCommentAvatar"));
    if (comment.avatarUrl)
        avatar->setUrl(*comment.avatarUrl);
    layout->addWidget(avatar, 0, Qt::AlignTop);

    auto *bubble = new QFrame;
    bubble->setObjectName(QStringLiteral("reviewCommentBubble"));
    // The rule selects by object name, so frames nested in the bubble get no background or rounded
    // corners from it. The name set above must match.
    bubble->setStyleSheet(QStringLiteral("QFrame#reviewCommentBubble { background: %1; border-radius: 12px; }")
                              .arg(AppColors::color(AppColors::kPageBackground).name()));
    auto *column = new QVBoxLayout(bubble);
    column->setContentsMargins(Spacing::kMd, Spacing::kSm, Spacing::kMd, Spacing::kSm);
    column->setSpacing(Spacing::k2xs);
    column->addWidget(selectableTextLabel(comment.fullName.value_or(QStringLiteral("Reader")),
                                          bodyStyle(TextSize::kSmall, QFont::Bold, AppColors::color(AppColors::kInk)),
                                          QStringLiteral("reviewCommentName")));
    column->addWidget(selectableTextLabel(comment.commentBody, openSansBody(AppColors::color(AppColors::kInk)),
                                          QStringLiteral("reviewCommentBody")));
    layout->addWidget(bubble, 1);
    return row;
}

// A missing name becomes Reader, and followers are named only from one up: no name with 12
// followers gives "By Reader · 12 followers", with 0 just "By Reader".
QString ReviewDetailBody::byLine(const ReviewEntity &review)
{
    QString line = QStringLiteral("By ") + review.reviewerName.value_or(QStringLiteral("Reader"));
    if (review.reviewerFollowers >= 1)
        line += QStringLiteral(" · ") + QString::number(review.reviewerFollowers) + QStringLiteral(" followers");
    return line;
}

// False for the user's own review and when the reviewer has no usable id: reviewer 7 gives true
// for user 3 but false for user 7, and reviewer 0 gives false for everyone.
bool ReviewDetailBody::showsFollow(const ReviewEntity &review, int userId)
{
    return review.reviewerId > 0 && review.reviewerId != userId;
}

ReviewDetailBody::ReviewDetailBody(const ReviewEntity &review, QWidget *parent)
    : QWidget(parent), m_reviewId(review.reviewId), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("reviewDetailBody"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(Spacing::kMd);
    // The order of these calls is the order on screen. They also create the widgets that
    // setState() uses without null checks.
    buildReview(review);
    buildComposer();
    // Extra height goes below the composer, never between the lines.
    m_column->addStretch(1);
}

// Title, author, genre, stars and text are read here once; setState() does not touch them, so a
// changed text needs a new body.
void ReviewDetailBody::buildReview(const ReviewEntity &review)
{
    const QString cover = resolveMediaUrl(review.coverImageUrl.value_or(QString()));
    auto *head = new QHBoxLayout;
    head->setSpacing(Spacing::kLg);
    if (!cover.isEmpty()) {
        auto *image = new BookCoverImage;
        image->setObjectName(QStringLiteral("reviewDetailCover"));
        image->setCoverWidth(kReviewDetailCoverWidth);
        image->setRadius(8);
        image->setUrl(cover);
        head->addWidget(image, 0, Qt::AlignTop);
    }
    auto *facts = new QVBoxLayout;
    facts->setSpacing(Spacing::kXs);
    facts->addWidget(selectableTextLabel(review.bookTitle,
                                         playfairTitle(22, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold),
                                         QStringLiteral("reviewDetailBook")));
    if (review.authorName)
        facts->addWidget(selectableTextLabel(*review.authorName, openSansBody(AppColors::color(AppColors::kSlate)),
                                             QStringLiteral("reviewDetailAuthor")));
    // An absent or empty genre adds no label, so no gap opens in the column; stars and review
    // title are likewise left out when empty.
    if (review.genre && !review.genre->isEmpty())
        facts->addWidget(selectableTextLabel(
            *review.genre, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey)),
            QStringLiteral("reviewDetailGenre")));
    const QString stars = reviewStars(review.rating);
    if (!stars.isEmpty())
        facts->addWidget(
            selectableTextLabel(stars, bodyStyle(TextSize::kTitle, QFont::Normal, AppColors::color(AppColors::kAmber)),
                                QStringLiteral("reviewDetailStars")));
    head->addLayout(facts, 1);
    m_column->addLayout(head);

    if (review.reviewTitle && !review.reviewTitle->isEmpty())
        m_column->addWidget(selectableTextLabel(
            *review.reviewTitle, playfairTitle(18, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold),
            QStringLiteral("reviewDetailTitle")));
    m_column->addWidget(selectableTextLabel(review.reviewBody,
                                            openSansBody(AppColors::color(AppColors::kInk)).withLineHeight(1.5),
                                            QStringLiteral("reviewDetailText")));

    auto *reviewerRow = new QHBoxLayout;
    reviewerRow->setSpacing(Spacing::kMd);
    m_byLine = new QPushButton;
    m_byLine->setObjectName(QStringLiteral("reviewDetailByLine"));
    m_byLine->setProperty("kiruVariant", QStringLiteral("text"));
    m_byLine->setStyleSheet(QStringLiteral("QPushButton#reviewDetailByLine { padding: 0; min-height: 0; color: %1; }")
                                .arg(AppColors::color(AppColors::kSlate).name()));
    // Copied so that the click lambda does not hold on to the review reference, which may be gone
    // by then.
    const int reviewerId = review.reviewerId;
    // With an id of 1 or more the by-line is an underlined link; otherwise it stays as text, has
    // no click handler and is skipped by Tab.
    if (reviewerId >= 1) {
        QFont font = m_byLine->font();
        font.setUnderline(true);
        m_byLine->setFont(font);
        m_byLine->setCursor(Qt::PointingHandCursor);
        connect(m_byLine, &QPushButton::clicked, this, [this, reviewerId] { Q_EMIT reviewerRequested(reviewerId); });
    } else {
        m_byLine->setFocusPolicy(Qt::NoFocus);
    }
    reviewerRow->addWidget(m_byLine);
    m_follow = new QPushButton;
    m_follow->setObjectName(QStringLiteral("reviewFollow"));
    m_follow->setProperty("kiruVariant", QStringLiteral("outlined"));
    m_follow->setCursor(Qt::PointingHandCursor);
    // Only asks: the new label and follower count arrive later through setState(), once the toggle
    // has been answered.
    connect(m_follow, &QPushButton::clicked, this, &ReviewDetailBody::followRequested);
    reviewerRow->addWidget(m_follow);
    reviewerRow->addStretch();
    m_column->addLayout(reviewerRow);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(Spacing::kLg);
    m_like = reviewIconButton(QStringLiteral("reviewLike"));
    connect(m_like, &QPushButton::clicked, this, &ReviewDetailBody::likeRequested);
    actions->addWidget(m_like);
    m_commentsCount = new QLabel;
    m_commentsCount->setObjectName(QStringLiteral("reviewCommentsCount"));
    applyTextStyle(m_commentsCount, openSansBody(AppColors::color(AppColors::kSlate)));
    auto *commentIcon = new QLabel;
    commentIcon->setPixmap(AppIcons::glyphPixmap(Glyph::kCommentOutline, 18, AppColors::color(AppColors::kSlate)));
    actions->addWidget(commentIcon);
    actions->addWidget(m_commentsCount);
    actions->addStretch();
    m_column->addLayout(actions);

    auto *divider = new QFrame;
    divider->setProperty("kiruRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    m_column->addWidget(divider);
    m_column->addWidget(selectableTextLabel(
        QStringLiteral("Comments"),
        playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold),
        QStringLiteral("reviewCommentsHeading")));
    // A fixed slot between heading and composer, so showComments() can swap the list without
    // rearranging m_column.
    m_commentsColumn = new QVBoxLayout;
    m_commentsColumn->setSpacing(Spacing::kSm);
    m_column->addLayout(m_commentsColumn);
}

void ReviewDetailBody::buildComposer()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::kSm);
    m_commentField = new QPlainTextEdit;
    m_commentField->setObjectName(QStringLiteral("reviewCommentField"));
    m_commentField->setPlaceholderText(QStringLiteral("Write a comment…"));
    m_commentField->setAccessibleName(QStringLiteral("Write a comment…"));
    // Tab moves the focus on instead of typing a tab into the comment.
    m_commentField->setTabChangesFocus(true);
    m_commentField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_commentField->setStyleSheet(
        QStringLiteral("QPlainTextEdit#reviewCommentField { background: %1; border: 1px solid %2; "
                       "border-radius: 12px; padding: 6px 8px; }")
            .arg(AppColors::color(AppColors::kSurface).name(), AppColors::color(AppColors::kHairline).name()));
    connect(m_commentField, &QPlainTextEdit::textChanged, this, &ReviewDetailBody::fitCommentField);
    row->addWidget(m_commentField, 1);
    m_send = new QPushButton;
    m_send->setObjectName(QStringLiteral("reviewCommentSend"));
    m_send->setProperty("kiruVariant", QStringLiteral("primary"));
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setToolTip(QStringLiteral("Send"));
    m_send->setAccessibleName(QStringLiteral("Send"));
    m_send->setIcon(AppIcons::glyphIcon(Glyph::kPaperPlane, 16, Qt::white));
    m_send->setFixedSize(44, 40);
    // A child of the button outside any layout, so it is centred by hand: (44 - 16) / 2 = 14
    // across and (40 - 16) / 2 = 12 down. A new button or spinner size needs new numbers in
    // setGeometry().
    m_sendSpinner = new CircularProgress(16, 2, m_send);
    m_sendSpinner->setObjectName(QStringLiteral("reviewCommentSending"));
    m_sendSpinner->setColor(Qt::white);
    m_sendSpinner->setGeometry(14, 12, 16, 16);
    m_sendSpinner->hide();
    connect(m_send, &QPushButton::clicked, this, &ReviewDetailBody::sendRequested);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    m_column->addLayout(row);
    // No textChanged has reached the slot for the empty field yet, so its first height is set
    // here.
    fitCommentField();
}

// One to four lines high, scrolling beyond.
void ReviewDetailBody::fitCommentField()
{
    const QFontMetrics metrics(m_commentField->font());
    // Counts lines as wrapped, not paragraphs: one paragraph over three lines plus a short one
    // make 4. A block not laid out yet has no lines and counts as 1.
    int lines = 0;
    for (QTextBlock block = m_commentField->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, kReviewCommentLines);
    // With a line spacing of 18, one line gives 18 + 12 + 4 + 8 = 42 and the limit of four gives
    // 96. The 2 * 6 equals the style sheet's 6px padding above and below, so the two change
    // together.
    m_commentField->setFixedHeight(lines * metrics.lineSpacing() + 2 * 6 + 2 * 2 + 8);
}

void ReviewDetailBody::setState(const ReviewDetailState &state, int userId)
{
    // Without a review nothing is updated, not even the comments; what was shown before stays.
    if (!state.review)
        return;
    const ReviewEntity &review = *state.review;
    m_byLine->setText(byLine(review));
    m_follow->setVisible(showsFollow(review, userId));
    m_follow->setText(review.userFollowing ? QStringLiteral("Following") : QStringLiteral("Follow"));
    m_follow->setIcon(AppIcons::glyphIcon(review.userFollowing ? Glyph::kCheck : Glyph::kUserPlus, 16,
                                          AppColors::color(AppColors::kNavy)));
    // Off while a toggle runs, matching the check in ReviewDetailBloc that would ignore the click
    // anyway.
    m_follow->setEnabled(!state.followInFlight);

    m_like->setText(QString::number(review.likesCount));
    m_like->setIcon(review.userLiked
                        ? AppIcons::glyphIcon(Glyph::kHeart, 20, AppColors::color(AppColors::kErrorRed))
                        : AppIcons::glyphIcon(Glyph::kHeartOutline, 20, AppColors::color(AppColors::kGrey)));
    m_like->setAccessibleName(review.userLiked ? QStringLiteral("Unlike") : QStringLiteral("Like"));
    m_like->setToolTip(m_like->accessibleName());
    m_like->setEnabled(!state.likeInFlight);
    m_commentsCount->setText(QString::number(review.commentsCount));

    m_send->setEnabled(!state.commentSubmitting);
    // The icon is taken off while sending because the spinner lies over the same spot.
    m_send->setIcon(state.commentSubmitting ? QIcon() : AppIcons::glyphIcon(Glyph::kPaperPlane, 16, Qt::white));
    m_sendSpinner->setVisible(state.commentSubmitting);
    showComments(state);
}

void ReviewDetailBody::showComments(const ReviewDetailState &state)
{
    // setState() also brings like and follow changes; without this check each would rebuild the
    // tiles and drop a text selection in them.
    if (m_shownCommentsStatus == state.commentsStatus && m_shownComments == state.comments)
        return;
    m_shownCommentsStatus = state.commentsStatus;
    m_shownComments = state.comments;
    // Taken out of the layout at once but destroyed later by the event loop, so a widget still
    // handling an event is not deleted under it.
    if (m_commentsView) {
        m_commentsColumn->removeWidget(m_commentsView);
        m_commentsView->deleteLater();
    }
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("reviewComments"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    // Loading hides tiles shown before, though the state still holds them; if the load then fails,
    // they are built again from that list.
    if (state.commentsStatus == ReviewCommentsStatus::loading) {
        auto *loading = new CircularProgress(28, 3);
        loading->setObjectName(QStringLiteral("reviewCommentsLoading"));
        column->addWidget(loading, 0, Qt::AlignHCenter);
    } else if (state.comments.isEmpty()) {
        column->addWidget(
            selectableTextLabel(QStringLiteral("No comments yet. Be the first to comment."),
                                bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                QStringLiteral("reviewNoComments")));
    } else {
        for (const ReviewCommentEntity &comment : state.comments)
            column->addWidget(reviewCommentTile(comment));
    }
    m_commentsColumn->addWidget(view);
    m_commentsView = view;
    // On a body already on screen the new view is shown now instead of on a later pass of the
    // event loop; otherwise it appears together with the body.
    if (isVisible())
        view->show();
}

} // namespace kiru

#include "moc_review_detail_body.cpp"
