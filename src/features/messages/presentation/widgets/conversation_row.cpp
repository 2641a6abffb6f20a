/*
 * Builds one clickable inbox row: child widgets hold the avatar, texts, badge and chevron, and the
 * button itself paints only the background behind them. The constructor copies the conversation
 * and fills the widgets from it once, so a changed conversation needs a new row. The children let
 * mouse events through, which leaves hover, press and click to the button as a whole.
 */
#include "features/messages/presentation/widgets/conversation_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/unread_count_badge.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/images/kiru_network_avatar.h"

namespace kiru {

namespace {

constexpr int kConversationAvatarRadius = 20;
constexpr int kConversationRowHeight = 72;

// Plain text shows a name containing markup exactly as typed. The ignored width lets a long text
// be cut short instead of widening the row. The label has no parent yet; the widget or layout it
// is added to takes it over.
QLabel *conversationLabel(const QString &text, const TextStyle &style, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyTextStyle(label, style);
    return label;
}

} // namespace

ConversationRow::ConversationRow(const ConversationEntity &conversation, QWidget *parent)
    : QAbstractButton(parent), m_conversation(conversation)
{
    setObjectName(QStringLiteral("conversationRow"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The button has no text of its own, so screen readers get the name and last message from
    // here. subtitle() can already be called, as m_conversation is set before the constructor's
    // body runs.
    setAccessibleName(conversation.otherUserName);
    setAccessibleDescription(subtitle());

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
    row->setSpacing(Spacing::kMd);

    auto *avatar = new KiruNetworkAvatar(kConversationAvatarRadius);
    avatar->setObjectName(QStringLiteral("conversationAvatar"));
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *initial = conversationLabel(
        avatarInitial(), bodyStyle(TextSize::kHeading, QFont::DemiBold, AppColors::color(AppColors::kNavy)),
        QStringLiteral("conversationInitial"));
    initial->setAlignment(Qt::AlignCenter);
    avatar->setChild(initial);
    if (conversation.otherUserImage)
        avatar->setUrl(*conversation.otherUserImage);
    row->addWidget(avatar, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    // This stretch and the one after the last message share the spare height, which keeps the two
    // lines centred.
    texts->addStretch();
    texts->addWidget(conversationLabel(
        conversation.otherUserName, bodyStyle(TextSize::kEmphasis, QFont::DemiBold, AppColors::color(AppColors::kInk)),
        QStringLiteral("conversationName")));
    auto *last = new ElidedLabel;
    last->setObjectName(QStringLiteral("conversationLastMessage"));
    last->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyTextStyle(last, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)));
    // One line: line breaks of the message read as spaces, the rest elided.
    last->setFullText(subtitle().simplified());
    texts->addWidget(last);
    texts->addStretch();
    // The texts take all the spare width, which pushes the badge and chevron to the right edge.
    row->addLayout(texts, 1);

    // At 0 or below no badge is made and m_badge stays null, which badgeText() relies on.
    if (conversation.unreadCount >= 1) {
        m_badge = new UnreadCountBadge(conversation.unreadCount);
        m_badge->setObjectName(QStringLiteral("conversationUnread"));
        m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
    auto *chevron = new QLabel;
    chevron->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 14, AppColors::color(AppColors::kGrey)));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

QString ConversationRow::initialOf(const QString &name)
{
    // Trimmed first, so " anna" gives "A" and a name of spaces gives the question mark.
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

QString ConversationRow::avatarInitial() const
{
    return initialOf(m_conversation.otherUserName);
}

QString ConversationRow::subtitle() const
{
    // A missing last message and an empty one are treated alike.
    const QString last = m_conversation.lastMessageText.value_or(QString());
    return last.isEmpty() ? QStringLiteral("No messages") : last;
}

QString ConversationRow::badgeText() const
{
    return m_badge ? m_badge->label() : QString();
}

QSize ConversationRow::sizeHint() const
{
    // The width comes from the layout, while the height is fixed so that rows with and without a
    // badge line up.
    return QSize(QAbstractButton::sizeHint().width(), kConversationRowHeight);
}

void ConversationRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = AppColors::color(AppColors::kSurface);
    // Pressed is tested before hovered, because a row being pressed with the mouse is usually
    // under it too.
    if (isDown())
        fill = AppColors::color(AppColors::kHairline);
    else if (underMouse())
        fill = AppColors::color(AppColors::kPageBackground);
    painter.fillRect(rect(), fill);
}

} // namespace kiru

#include "moc_conversation_row.cpp"
