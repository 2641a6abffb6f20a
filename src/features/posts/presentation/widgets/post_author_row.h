#pragma once

#include <QString>
#include <QWidget>

#include "features/posts/domain/entities/post_entity.h"

class QLabel;

namespace kiru {

class KiruNetworkAvatar;

// "1 follower", "0 followers", "2 followers".
QString postFollowersText(int count);
// The first letter of the trimmed name in capitals, "?" without one.
QString postAuthorInitial(const std::optional<QString> &name);

// The author of a post: the round photo (or the initial) beside the name in
// bold over the follower count. Clickable only for an author with an id;
// `clicked` then opens the author.
class PostAuthorRow : public QWidget {
    Q_OBJECT
public:
    PostAuthorRow(const PostEntity &post, qreal avatarRadius, QWidget *parent = nullptr);

    void setFollowersCount(int count);
    bool isClickable() const { return m_clickable; }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_followers;
    bool m_clickable;
};

} // namespace kiru
