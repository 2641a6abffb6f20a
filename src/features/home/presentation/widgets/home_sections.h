#pragma once

#include <QList>
#include <QWidget>

#include "features/home/domain/entities/home_feed_entity.h"

class QScrollArea;

namespace kiru {

class EventCountdown;

// The content sections under the home page's book grids. Each starts with
// the shared section title; categories, authors and posts and events sit on
// a light grey band and scroll sideways, the reviews are one under another.
// `pageScroll` is the page's scroll area: an upright wheel over a sideways
// row scrolls the page.

// Draws nothing (zero height) without categories.
class HomeCategoriesSection : public QWidget {
    Q_OBJECT
public:
    HomeCategoriesSection(const QList<HomeCategoryEntity> &categories, QScrollArea *pageScroll,
                          QWidget *parent = nullptr);
};

class HomeAuthorsSection : public QWidget {
    Q_OBJECT
public:
    HomeAuthorsSection(const QList<HomeAuthorEntity> &authors, QScrollArea *pageScroll, QWidget *parent = nullptr);

    // The name's initial shown without a picture: "?" for an empty name.
    static QString initialOf(const QString &name);
};

class HomePostsEventsSection : public QWidget {
    Q_OBJECT
public:
    HomePostsEventsSection(const QList<HomePostTeaserEntity> &posts, const QList<HomeEventTeaserEntity> &events,
                           QScrollArea *pageScroll, QWidget *parent = nullptr);

    // 268 with events, 226 with posts only.
    int stripHeight() const { return m_stripHeight; }

private:
    int m_stripHeight = 0;
};

class HomeReviewsSection : public QWidget {
    Q_OBJECT
public:
    HomeReviewsSection(const QList<HomeReviewTeaserEntity> &reviews, QWidget *parent = nullptr);
};

// Sends the upright wheel over a sideways row to the page instead.
void forwardUprightWheelToPage(QWidget *row, QScrollArea *pageScroll);

} // namespace kiru
