#pragma once

#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;

namespace kiru {

class KiruNetworkAvatar;
struct UserEntity;

// The hub's header card: the user's photo (or the initial of the name), the
// name and the e-mail address. Fades in with the page's entrance.
class ProfileHeader : public QWidget {
    Q_OBJECT
public:
    ProfileHeader(const UserEntity &user, QVariantAnimation *entrance, QWidget *parent = nullptr);

    // The letter shown without a photo: the name's first character in upper
    // case, "?" for an empty name.
    static QString initialOf(const QString &fullName);

    KiruNetworkAvatar *avatar() const { return m_avatar; }
    QString initialText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followEntrance();

    KiruNetworkAvatar *m_avatar;
    QLabel *m_initial = nullptr;
    QPointer<QVariantAnimation> m_entrance;
    QGraphicsOpacityEffect *m_fade = nullptr;
};

} // namespace kiru
