/*
 * Fills a page with a single placeholder that is chosen once, at construction, and stretched over
 * the whole view; the animation runs inside the skeleton itself.
 */
#include "core/widgets/feedback/loading_view.h"

#include <QVBoxLayout>

#include "core/widgets/feedback/skeletons.h"

namespace kiru {

// The skeleton is created without a parent; adding it to the layout below makes this view its
// owner, so it is deleted along with the view.
LoadingView::LoadingView(LoadingVariant variant, const QString &, QWidget *parent)
    : QWidget(parent), m_variant(variant), m_skeleton(makeSkeleton(variant))
{
    setObjectName(QStringLiteral("loadingView"));
    setAccessibleName(QStringLiteral("Loading"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_skeleton);
    // The skeleton fills what it is given and never asks for more: a page
    // taller than the window is cut off, not scrolled.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(0, 0);
}

ShimmerSkeleton *LoadingView::makeSkeleton(LoadingVariant variant)
{
    switch (variant) {
    case LoadingVariant::cards:
        return new ShimmerCardGrid(6);
    case LoadingVariant::list:
        return new ShimmerListTiles(8);
    case LoadingVariant::dashboard:
        return new ShimmerDashboard;
    case LoadingVariant::posts:
        return new ShimmerPostList(4);
    case LoadingVariant::quiz:
        return new ShimmerQuizIntro;
    case LoadingVariant::events:
        return new ShimmerRowFeatureCards(6, 72, true);
    case LoadingVariant::lottery:
        return new ShimmerBookRowCards;
    case LoadingVariant::featureCards:
        return new ShimmerTextFeatureCards(6);
    case LoadingVariant::home:
        return new ShimmerHomeFeed;
    case LoadingVariant::chat:
        return new ShimmerChatMessages(8);
    }
    // Each enumerator has its case above, so only a value cast from outside the enum gets here; it
    // falls back to the card grid instead of leaving the function without a return value.
    return new ShimmerCardGrid(6);
}

} // namespace kiru

#include "moc_loading_view.cpp"
