#pragma once

#include "core/widgets/feedback/shimmer_skeleton.h"

namespace kiru {

// The placeholder skeletons of the loading view, one per kind of content.

// A grid of book cards, columns by window width like the catalogue grid.
class ShimmerCardGrid : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit ShimmerCardGrid(int cells = 6, QWidget *parent = nullptr);
    QList<SkeletonShape> shapes(QSize size) const override;
    int columns() const;

private:
    int m_cells;
};

// A list of rows with a thumbnail and two lines.
class ShimmerListTiles : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit ShimmerListTiles(int rows = 8, QWidget *parent = nullptr);
    QList<SkeletonShape> shapes(QSize size) const override;

private:
    int m_rows;
};

// A title, four stat tiles and eight rows (the seller dashboard).
class ShimmerDashboard : public ShimmerSkeleton {
    Q_OBJECT
public:
    using ShimmerSkeleton::ShimmerSkeleton;
    QList<SkeletonShape> shapes(QSize size) const override;
};

// Post cards with a media block.
class ShimmerPostList : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit ShimmerPostList(int posts = 4, QWidget *parent = nullptr);
    QList<SkeletonShape> shapes(QSize size) const override;

private:
    int m_posts;
};

// The quiz intro: a title, two lines and a button at the bottom.
class ShimmerQuizIntro : public ShimmerSkeleton {
    Q_OBJECT
public:
    using ShimmerSkeleton::ShimmerSkeleton;
    QList<SkeletonShape> shapes(QSize size) const override;
};

// Feature cards with a thumbnail (square, or book-shaped at 1.4 × its width).
class ShimmerRowFeatureCards : public ShimmerSkeleton {
    Q_OBJECT
public:
    ShimmerRowFeatureCards(int cards, qreal thumbnailWidth, bool squareThumbnail, QWidget *parent = nullptr);
    QList<SkeletonShape> shapes(QSize size) const override;
    qreal thumbnailHeight() const;

private:
    int m_cards;
    qreal m_thumbnailWidth;
    bool m_square;
};

// Five row cards with book-shaped thumbnails (the draws).
class ShimmerBookRowCards : public ShimmerRowFeatureCards {
    Q_OBJECT
public:
    explicit ShimmerBookRowCards(QWidget *parent = nullptr) : ShimmerRowFeatureCards(5, 72, false, parent) {}
};

// Feature cards of text only.
class ShimmerTextFeatureCards : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit ShimmerTextFeatureCards(int cards = 6, QWidget *parent = nullptr);
    QList<SkeletonShape> shapes(QSize size) const override;

private:
    int m_cards;
};

// The home feed: hero, search bar, service row, a section of books.
class ShimmerHomeFeed : public ShimmerSkeleton {
    Q_OBJECT
public:
    using ShimmerSkeleton::ShimmerSkeleton;
    QList<SkeletonShape> shapes(QSize size) const override;
};

// Chat bubbles alternating left and right.
class ShimmerChatMessages : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit ShimmerChatMessages(int bubbles = 8, QWidget *parent = nullptr);
    QList<SkeletonShape> shapes(QSize size) const override;

private:
    int m_bubbles;
};

} // namespace kiru
