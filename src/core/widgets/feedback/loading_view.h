#pragma once

#include <QString>
#include <QWidget>

namespace kiru {

class ShimmerSkeleton;

// Which placeholder skeleton a loading page shows.
enum class LoadingVariant { cards, list, dashboard, posts, quiz, events, lottery, featureCards, home, chat };

// The loading state of a screen: no spinner, a shimmering skeleton in the
// shape of the content that is coming. The message is accepted and never
// shown.
class LoadingView : public QWidget {
    Q_OBJECT
public:
    explicit LoadingView(LoadingVariant variant = LoadingVariant::cards, const QString &message = QString(),
                         QWidget *parent = nullptr);

    LoadingVariant variant() const { return m_variant; }
    ShimmerSkeleton *skeleton() const { return m_skeleton; }

    static ShimmerSkeleton *makeSkeleton(LoadingVariant variant);

private:
    LoadingVariant m_variant;
    ShimmerSkeleton *m_skeleton;
};

} // namespace kiru
