#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <optional>

#include "features/profile/domain/entities/notification_entity.h"

namespace kiru {

// One notification in the list: a card (tinted while unread) with the type's
// icon, the title, up to three lines of the message, the age and, when the
// notification leads somewhere in the app, the label of that place. Emits
// clicked when pressed.
class NotificationTile : public QAbstractButton {
    Q_OBJECT
public:
    explicit NotificationTile(const NotificationEntity &notification, QWidget *parent = nullptr);

    void setNotification(const NotificationEntity &notification);
    const NotificationEntity &notification() const { return m_notification; }
    // Where the notification leads in the app, if anywhere.
    const std::optional<QString> &route() const { return m_route; }
    QString ageText() const { return m_age; }
    // The label of the place it leads to; empty when it leads nowhere.
    QString linkText() const;
    // The message lines as they show in the current width.
    QStringList messageLines() const;

    // The label of a route, by the first matching prefix ("Open" otherwise).
    static QString actionLabel(const QString &route);
    // The icon font's glyph for an icon name of the notification targets.
    static char16_t glyphFor(const QString &iconName);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal textWidth(int tileWidth) const;
    QStringList titleLines(qreal width) const;
    QStringList messageLines(qreal width) const;

    NotificationEntity m_notification;
    std::optional<QString> m_route;
    QString m_age;
};

} // namespace kiru
