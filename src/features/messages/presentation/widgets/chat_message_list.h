#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStyledItemDelegate>

#include "features/messages/domain/entities/message_entities.h"

namespace kiru {

// Whose side a message is drawn on. With the signed-in user's id known, a
// message is one's own only when that user sent it (a sender of 0 is the
// other side); with no id known, every message not from the chat's other
// user counts as one's own.
bool isOwnChatMessage(const ChatMessageEntity &message, int chatUserId, int signedInUserId);

// The thread as rows of a model: the list view asks only for the rows it
// shows.
class ChatMessageModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the thread. A thread that begins with the one shown (a
    // re-fetch after a send) only appends its new rows, so the rows shown
    // keep their layout.
    void setMessages(const QList<ChatMessageEntity> &messages);
    const QList<ChatMessageEntity> &messages() const { return m_messages; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<ChatMessageEntity> m_messages;
};

// Paints one message as a bubble: one's own at the right on navy, the other
// user's at the left on white with a hairline border; the listing's title
// above the text and the time as sent below it. Heights are kept per
// message and width, so a re-fetch measures only new messages.
class ChatBubbleDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ChatBubbleDelegate(QListView *view);

    void setSides(int chatUserId, int signedInUserId);
    bool isOwn(const ChatMessageEntity &message) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where a message's bubble sits in its row.
    QRect bubbleRect(const ChatMessageEntity &message, const QRect &row) const;
    // The widest a bubble may be in a row of this width.
    int bubbleMaxWidth(int rowWidth) const;

private:
    struct BubbleLayout {
        QRect bubble;
        QRect title;
        QRect text;
        QRect time;
        int lineWidth = 1; // the lines' width when they were measured
    };
    BubbleLayout layoutFor(const ChatMessageEntity &message, const QRect &row) const;

    QListView *m_view;
    int m_chatUserId = 0;
    int m_signedInUserId = 0;
    mutable QHash<QString, int> m_heights; // by width and message
};

// The scrolling thread of a chat.
class ChatMessageList : public QListView {
    Q_OBJECT
public:
    explicit ChatMessageList(QWidget *parent = nullptr);

    void setSides(int chatUserId, int signedInUserId);
    void setMessages(const QList<ChatMessageEntity> &messages);
    int messageCount() const { return m_model->rowCount(); }
    const ChatMessageEntity &messageAt(int row) const { return m_model->messages().at(row); }
    bool isOwn(int row) const { return m_delegate->isOwn(messageAt(row)); }
    // The bubble of a row in the viewport's coordinates.
    QRect bubbleRect(int row) const;

    // Scrolls to the newest message after the current layout pass: eased
    // over 200 ms when animated.
    void scrollToEnd(bool animated = true);
    bool isAtEnd() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ChatMessageModel *m_model;
    ChatBubbleDelegate *m_delegate;
    QPointer<QPropertyAnimation> m_scroll;
};

} // namespace kiru
