#pragma once

#include <QAbstractButton>

#include "features/messages/domain/entities/message_entities.h"

namespace kiru {

class UnreadCountBadge;

// One inbox row: the other user's avatar (their initial when they have no
// photo), their name, the last message (or "No messages") and a chevron
// with the unread count when there is one. Clicking it emits clicked().
class ConversationRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit ConversationRow(const ConversationEntity &conversation, QWidget *parent = nullptr);

    const ConversationEntity &conversation() const { return m_conversation; }
    // What the row reads.
    QString avatarInitial() const;
    QString subtitle() const;
    // The unread badge's text; empty when the row shows none.
    QString badgeText() const;

    // "?" for a blank name, else its first character in upper case.
    static QString initialOf(const QString &name);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConversationEntity m_conversation;
    UnreadCountBadge *m_badge = nullptr;
};

} // namespace kiru
