/*
 * Shows a chat thread as a scrolling list of painted bubbles. The list passes each new thread to
 * the model, which chooses between appending rows and a full reset; the view then asks the
 * delegate for row heights and for painting. Both go through layoutFor(), so the height reserved
 * for a row and what is drawn in it come from the same measurement. The delegate reads messages
 * from the model by row instead of through item roles. The two user ids set with setSides() decide
 * a bubble's side and colours, not its size.
 */
#include "features/messages/presentation/widgets/chat_message_list.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"

namespace kiru {

namespace {

constexpr int kChatListPadding = 12;      // around the thread
constexpr int kChatRowGap = 4;            // above and below each bubble
constexpr int kBubblePaddingX = 12;       // inside a bubble
constexpr int kBubblePaddingY = 8;        // inside a bubble
constexpr int kBubblePartGap = 4;         // between title, text and time
constexpr qreal kBubbleRadius = 12;       // its corners
constexpr qreal kBubbleWidthShare = 0.78; // of the window's width
constexpr int kChatScrollMs = 200;

const QFont &bubbleTitleFont()
{
    // Built on the first call and kept, since each measurement and each paint asks for it; a later
    // change in what bodyStyle() returns is not picked up.
    static const QFont font = bodyStyle(11).font();
    return font;
}

const QFont &bubbleTextFont()
{
    static const QFont font = bodyStyle(14).font();
    return font;
}

const QFont &bubbleTimeFont()
{
    static const QFont font = bodyStyle(10).font();
    return font;
}

QString bubbleTitle(const ChatMessageEntity &message)
{
    return message.bookTitle.value_or(QString());
}

// Lines at most `width` wide: broken at word boundaries, and inside a word
// only when the word alone is wider (a long link, a row of letters), so no
// line runs out of its bubble. Measuring and painting share it, so what is
// painted fits what was measured. Returns the text's height.
qreal layOutBubbleText(QTextLayout &layout, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // createLine() returns an invalid line once the text is used up, which ends the loop. A line
    // needs its width before its height can be read, and it is placed below the heights summed so
    // far: three lines of 17 px sit at 0, 17 and 34.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// QTextLayout does not start a new line at a plain newline character, but it does at the Unicode
// line separator, so line breaks typed by the user are kept.
QString bubbleLines(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return lines;
}

// Returns a size at the origin; layoutFor() places it. Empty text gives a null rectangle, which
// marks a part to leave out. The width is that of the widest line, not the wrapping width, so a
// short message gets a narrow bubble.
QRect measuredText(const QFont &font, int width, const QString &text)
{
    if (text.isEmpty())
        return {};
    QTextLayout layout(bubbleLines(text), font);
    const qreal height = layOutBubbleText(layout, width);
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    // Rounded up so no part of a glyph falls outside: a widest line of 57.3 px gives 58.
    return QRect(0, 0, std::min(width, int(std::ceil(widest))), int(std::ceil(height)));
}

} // namespace

bool isOwnChatMessage(const ChatMessageEntity &message, int chatUserId, int signedInUserId)
{
    // With a signed-in id of 5, senders 7 and 0 are both on the other side; with an id of 0 in a
    // chat with user 7, sender 0 counts as one's own.
    if (signedInUserId > 0)
        return message.senderId == signedInUserId;
    return message.senderId != chatUserId;
}

void ChatMessageModel::setMessages(const QList<ChatMessageEntity> &messages)
{
    const qsizetype shown = m_messages.size();
    // The size check must come before std::equal, which reads as many new messages as there are
    // shown ones. With 3 shown and 5 given, the first 3 being equal, rows 3 to 4 are inserted. A
    // message changed or removed among those shown leads to the reset below.
    if (shown > 0 && messages.size() > shown && std::equal(m_messages.cbegin(), m_messages.cend(), messages.cbegin())) {
        beginInsertRows(QModelIndex(), int(shown), int(messages.size() - 1));
        m_messages = messages;
        endInsertRows();
        return;
    }
    // An unchanged thread sends no signal, so the view keeps its layout and scroll position.
    if (messages == m_messages)
        return;
    beginResetModel();
    m_messages = messages;
    endResetModel();
}

int ChatMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant ChatMessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_messages.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_messages.at(index.row()).messageText;
    return {};
}

// The view is also the delegate's parent, so m_view stays valid as long as the delegate is in use.
ChatBubbleDelegate::ChatBubbleDelegate(QListView *view) : QStyledItemDelegate(view), m_view(view) {}

void ChatBubbleDelegate::setSides(int chatUserId, int signedInUserId)
{
    // The kept heights remain valid here, as a change of side only moves and recolours a bubble.
    m_chatUserId = chatUserId;
    m_signedInUserId = signedInUserId;
}

bool ChatBubbleDelegate::isOwn(const ChatMessageEntity &message) const
{
    return isOwnChatMessage(message, m_chatUserId, m_signedInUserId);
}

int ChatBubbleDelegate::bubbleMaxWidth(int rowWidth) const
{
    // The smaller limit wins: in a row of 700, a window of 1000 allows 780 but the padding leaves
    // 676, while a window of 500 allows 390. The lower bound of 1 covers a row narrower than its
    // padding.
    const int windowShare = int(m_view->window()->width() * kBubbleWidthShare);
    return std::max(1, std::min(windowShare, rowWidth - 2 * kChatListPadding));
}

ChatBubbleDelegate::BubbleLayout ChatBubbleDelegate::layoutFor(const ChatMessageEntity &message, const QRect &row) const
{
    const int textWidth = std::max(1, bubbleMaxWidth(row.width()) - 2 * kBubblePaddingX);
    const QRect title = measuredText(bubbleTitleFont(), textWidth, bubbleTitle(message));
    const QRect text = measuredText(bubbleTextFont(), textWidth, message.messageText);
    const QRect time = measuredText(bubbleTimeFont(), textWidth, message.sentAt.value_or(QString()));

    BubbleLayout layout;
    layout.lineWidth = textWidth;
    int y = row.top() + kChatRowGap + kBubblePaddingY;
    // Stacks the parts from top to bottom: each moves y on by its height and one gap, while a
    // missing part leaves y alone. The x stays 0 until the bubble's left edge is known, which
    // needs all the widths.
    const auto place = [&y](const QRect &measured) {
        if (measured.isEmpty())
            return QRect();
        const QRect placed(0, y, measured.width(), measured.height());
        y += measured.height() + kBubblePartGap;
        return placed;
    };
    layout.title = place(title);
    // A message without visible text still gets one line of height; the width of 1 keeps place()
    // from dropping it as empty.
    layout.text = place(text.isEmpty() ? QRect(0, 0, 1, QFontMetrics(bubbleTextFont()).height()) : text);
    layout.time = place(time);
    // Takes off the gap after the last part. The text is always placed, so there is always one to
    // take off.
    y -= kBubblePartGap;
    const int contentWidth = std::max({layout.title.width(), layout.text.width(), layout.time.width()});
    const int bubbleWidth = contentWidth + 2 * kBubblePaddingX;
    const bool own = isOwn(message);
    // QRect::right() is the last pixel inside, hence the + 1. In a row from 0 to 699 an own bubble
    // 200 wide starts at 488 and leaves 12 free at the right.
    const int left = own ? row.right() + 1 - kChatListPadding - bubbleWidth : row.left() + kChatListPadding;
    // With a title of 14, a text of 20 and a time of 12 the bubble is 8 + 14 + 4 + 20 + 4 + 12 + 8
    // = 70 high, and sizeHint() makes the row 78.
    layout.bubble = QRect(left, row.top() + kChatRowGap, bubbleWidth, y + kBubblePaddingY - row.top() - kChatRowGap);
    for (QRect *part : {&layout.title, &layout.text, &layout.time}) {
        if (!part->isNull())
            part->moveLeft(left + kBubblePaddingX);
    }
    return layout;
}

QRect ChatBubbleDelegate::bubbleRect(const ChatMessageEntity &message, const QRect &row) const
{
    return layoutFor(message, row).bubble;
}

QSize ChatBubbleDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = static_cast<const ChatMessageModel *>(index.model());
    const ChatMessageEntity &message = model->messages().at(index.row());
    const int width = m_view->viewport()->width();
    // The key holds what the height depends on: the width limit, title, text and time. The
    // separator keeps the parts apart, so "ab" with "c" differs from "a" with "bc". Equal messages
    // share one entry.
    const QString key = QString::number(bubbleMaxWidth(width)) + QLatin1Char('\x1f') + bubbleTitle(message) +
                        QLatin1Char('\x1f') + message.messageText + QLatin1Char('\x1f') +
                        message.sentAt.value_or(QString());
    auto cached = m_heights.constFind(key);
    if (cached == m_heights.constEnd()) {
        // A row of no height at the origin is enough, because a bubble's height depends only on
        // the row's width.
        const BubbleLayout layout = layoutFor(message, QRect(0, 0, width, 0));
        cached = m_heights.insert(key, layout.bubble.height() + 2 * kChatRowGap);
    }
    Q_UNUSED(option);
    return QSize(width, *cached);
}

void ChatBubbleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = static_cast<const ChatMessageModel *>(index.model());
    const ChatMessageEntity &message = model->messages().at(index.row());
    const BubbleLayout layout = layoutFor(message, option.rect);
    const bool own = isOwn(message);

    // The view paints the other rows with the same painter, so its pen and render hints are put
    // back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    // The 1 px pen is centred on the path; half a pixel inward, the outline covers whole pixels
    // inside the bubble.
    bubble.addRoundedRect(QRectF(layout.bubble).adjusted(0.5, 0.5, -0.5, -0.5), kBubbleRadius, kBubbleRadius);
    if (own) {
        painter->fillPath(bubble, AppColors::color(AppColors::kNavy));
    } else {
        painter->fillPath(bubble, AppColors::color(AppColors::kSurface));
        painter->setPen(QPen(AppColors::color(AppColors::kHairline), 1));
        painter->drawPath(bubble);
    }
    const QColor textColour = own ? QColor(Qt::white) : AppColors::color(AppColors::kInk);
    QColor muted = own ? QColor(255, 255, 255, 178) : AppColors::color(AppColors::kGrey);
    const int lineWidth = layout.lineWidth;
    const auto draw = [painter, lineWidth](const QFont &font, const QColor &colour, const QRect &box,
                                           const QString &text) {
        if (box.isNull() || text.isEmpty())
            return;
        QTextLayout lines(bubbleLines(text), font);
        // Wrapped at the width used for measuring, not at the box's own, often narrower width, so
        // the lines break where they did when the height was counted.
        layOutBubbleText(lines, lineWidth);
        painter->setPen(colour);
        lines.draw(painter, box.topLeft());
    };
    draw(bubbleTitleFont(), muted, layout.title, bubbleTitle(message));
    draw(bubbleTextFont(), textColour, layout.text, message.messageText);
    draw(bubbleTimeFont(), muted, layout.time, message.sentAt.value_or(QString()));
    painter->restore();
}

ChatMessageList::ChatMessageList(QWidget *parent)
    : QListView(parent), m_model(new ChatMessageModel(this)), m_delegate(new ChatBubbleDelegate(this))
{
    setObjectName(QStringLiteral("chatMessageList"));
    setAccessibleName(QStringLiteral("Messages"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    // Each row already has a gap of 4 above and below its bubble, so 8 more makes the full padding
    // of 12 at both ends of the thread. The sides are 0 because the delegate adds that padding
    // itself.
    setViewportMargins(0, kChatListPadding - kChatRowGap, 0, kChatListPadding - kChatRowGap);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView#chatMessageList { background: transparent; border: none; }"));
    verticalScrollBar()->setSingleStep(24);
}

void ChatMessageList::setSides(int chatUserId, int signedInUserId)
{
    m_delegate->setSides(chatUserId, signedInUserId);
    // A repaint is enough, as row heights do not depend on the sides.
    viewport()->update();
}

void ChatMessageList::setMessages(const QList<ChatMessageEntity> &messages)
{
    m_model->setMessages(messages);
}

QRect ChatMessageList::bubbleRect(int row) const
{
    // The row must lie between 0 and messageCount() - 1, since messageAt() does no check of its
    // own.
    return m_delegate->bubbleRect(messageAt(row), visualRect(m_model->index(row)));
}

void ChatMessageList::scrollToEnd(bool animated)
{
    const QPointer<ChatMessageList> self(this);
    // After the current layout pass, so the newest rows count.
    QTimer::singleShot(0, this, [self, animated] {
        if (!self)
            return;
        // Forces the pending layout now, so the scroll bar's maximum already counts the new rows
        // when it is read below.
        self->doItemsLayout();
        QScrollBar *bar = self->verticalScrollBar();
        // An earlier scroll must stop first, or two animations would set the bar at once. It
        // deletes itself when stopped, and the QPointer then becomes null.
        if (self->m_scroll)
            self->m_scroll->stop();
        if (!animated || !self->isVisible()) {
            bar->setValue(bar->maximum());
            return;
        }
        auto *animation = new QPropertyAnimation(bar, "value", self);
        animation->setDuration(kChatScrollMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(bar->value());
        // The end is fixed when the animation starts; rows added while it runs need another call.
        animation->setEndValue(bar->maximum());
        self->m_scroll = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

bool ChatMessageList::isAtEnd() const
{
    // Also true when the whole thread fits and there is nothing to scroll; false while an animated
    // scroll is still on its way.
    const QScrollBar *bar = verticalScrollBar();
    return bar->value() == bar->maximum();
}

void ChatMessageList::resizeEvent(QResizeEvent *event)
{
    // Bubbles follow the window's width.
    QListView::resizeEvent(event);
    // Row heights depend on the width, so they are asked for again; the delegate finds or measures
    // them under the new width.
    scheduleDelayedItemsLayout();
}

} // namespace kiru

#include "moc_chat_message_list.cpp"
