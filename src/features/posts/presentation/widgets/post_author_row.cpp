/*
 * Builds the author line of a post and turns a left click, Space or Return into one signal.
 * Whether it reacts at all is settled once in the constructor from the author's id; cursor, focus,
 * tooltip and both event handlers follow that flag. After construction only the follower count
 * changes.
 */
#include "features/posts/presentation/widgets/post_author_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

// Only exactly 1 takes the singular, so 0 reads "0 followers".
QString postFollowersText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" follower") : QStringLiteral(" followers"));
}

// Trimmed first, so " ana" gives "A" and a name of spaces only gives "?".
QString postAuthorInitial(const std::optional<QString> &name)
{
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

PostAuthorRow::PostAuthorRow(const PostEntity &post, qreal avatarRadius, QWidget *parent)
    : QWidget(parent), m_followers(new QLabel(this)), m_clickable(post.userId >= 1)
{
    setObjectName(QStringLiteral("postAuthor"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Built under the row: a part moved in later has its style worked out again.
    auto *avatar = new KiruNetworkAvatar(avatarRadius, this);
    avatar->setObjectName(QStringLiteral("postAuthorAvatar"));
    // Lets mouse events through to the row, so the photo is part of the clickable area.
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    // An empty address is treated like a missing one and shows the initial.
    if (post.authorImageUrl && !post.authorImageUrl->isEmpty()) {
        avatar->setUrl(*post.authorImageUrl);
    } else {
        auto *initial = new QLabel(postAuthorInitial(post.authorName), avatar);
        initial->setObjectName(QStringLiteral("postAuthorInitial"));
        // Keeps the label from reading the text as markup.
        initial->setTextFormat(Qt::PlainText);
        initial->setAlignment(Qt::AlignCenter);
        applyTextStyle(initial, bodyStyle(TextSize::kHeading, QFont::Bold, AppColors::color(AppColors::kNavy)));
        avatar->setChild(initial);
    }
    row->addWidget(avatar, 0, Qt::AlignVCenter);

    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    // Stands in for a missing name only; the avatar shows "?" in that case.
    const QString name = post.authorName.value_or(QStringLiteral("Member"));
    auto *nameLabel = new ElidedLabel(this);
    nameLabel->setFullText(name);
    nameLabel->setObjectName(QStringLiteral("postAuthorName"));
    applyTextStyle(nameLabel, bodyStyle(TextSize::kBody, QFont::Bold, AppColors::color(AppColors::kInk)));
    names->addWidget(nameLabel);
    m_followers->setObjectName(QStringLiteral("postAuthorFollowers"));
    m_followers->setTextFormat(Qt::PlainText);
    applyTextStyle(m_followers, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
    names->addWidget(m_followers);
    row->addLayout(names, 1);
    // Goes through the setter used for later updates, so the first text and the later ones are
    // worded alike.
    setFollowersCount(post.followersCount);

    // Set for every row; the button role below is added only where a click does something.
    setAccessibleName(name);
    if (m_clickable) {
        setCursor(Qt::PointingHandCursor);
        // Without a focus policy the row could not be reached by Tab, and keyPressEvent would get
        // no Space or Return.
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(QStringLiteral("Open profile"));
        setAccessibleRole(this, QAccessible::Button);
    }
}

void PostAuthorRow::setFollowersCount(int count)
{
    m_followers->setText(postFollowersText(count));
}

void PostAuthorRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The position is in the row's own coordinates: pressing, dragging off the row and letting go
    // outside it emits nothing.
    if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    // The base class ignores the event, so a click on a row that is not clickable can still reach
    // the parent widget.
    QWidget::mouseReleaseEvent(event);
}

void PostAuthorRow::keyPressEvent(QKeyEvent *event)
{
    if (m_clickable && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        Q_EMIT clicked();
        return;
    }
    // Other keys stay available to the parent in the same way.
    QWidget::keyPressEvent(event);
}

} // namespace kiru

#include "moc_post_author_row.cpp"
