#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/users/domain/entities/public_user_profile_entity.h"

class QLabel;
class QPushButton;

namespace kiru {

class VerificationMark;

// One count of the header: the number large above its label. Tappable only
// when given a tab to open.
class ProfileStatChip : public QAbstractButton {
    Q_OBJECT
public:
    ProfileStatChip(int count, const QString &label, bool tappable, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    QString label() const { return m_label; }
    bool isTappable() const { return m_tappable; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    QString m_label;
    bool m_tappable;
};

// The top of a public profile: photo (or initial), name with its
// verification mark, city, date of joining, biography, the follow button
// (not on one's own profile) and the four counts. The counts open their
// tabs; "Followers" opens nothing.
class PublicProfileHeader : public QWidget {
    Q_OBJECT
public:
    explicit PublicProfileHeader(const PublicUserProfileEntity &profile, QWidget *parent = nullptr);

    // After a follow toggle: the button and the followers count follow it.
    void setFollowState(const PublicUserProfileEntity &profile, bool busy);

    // What the header reads (empty when a part is not shown).
    QString markKind() const { return m_markKind; }
    QString joinedText() const;
    QPushButton *followButton() const { return m_follow; }
    QList<ProfileStatChip *> chips() const { return m_chips; }

    // "Joined May 2023", or none when the text is no date.
    static std::optional<QString> joinedLabel(const std::optional<QString> &joinedAt);

Q_SIGNALS:
    void followPressed();
    void tabRequested(int tab);

private:
    void styleFollow(bool following, bool busy);

    QString m_markKind;
    QLabel *m_joined = nullptr;
    QPushButton *m_follow = nullptr;
    ProfileStatChip *m_followers = nullptr;
    QList<ProfileStatChip *> m_chips;
};

} // namespace kiru
