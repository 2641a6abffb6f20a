#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace kiru {

// The community hub's banner: "Community" over a growing gold rule and its
// line, on a diagonal navy gradient the full width of the page. Its content
// fades in over the first half of the entrance and slides up into place
// over the first 55 %.
class CommunityHubBanner : public QWidget {
    Q_OBJECT
public:
    explicit CommunityHubBanner(QVariantAnimation *entrance, QWidget *parent = nullptr);

    // The content's opacity and its distance below its place, as a share of
    // its height, at an entrance value (0 to 1).
    static qreal contentOpacity(qreal entranceValue);
    static qreal contentDrop(qreal entranceValue);

    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followEntrance();

    QPointer<QVariantAnimation> m_entrance;
    QVBoxLayout *m_frame;
    QWidget *m_content;
    QGraphicsOpacityEffect *m_fade = nullptr;
};

} // namespace kiru
