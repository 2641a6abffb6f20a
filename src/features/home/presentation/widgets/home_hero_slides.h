#pragma once

#include <QAbstractButton>
#include <QEasingCurve>
#include <QList>
#include <QVariantAnimation>
#include <QWidget>

#include "features/home/domain/entities/home_feed_entity.h"

namespace kiru {

class BookCoverImage;

// One book of a slide: its cover (5:7, as wide as the room allows), a "NEW"
// pill for a new-release teaser, and the title under it; a tap opens it.
class HomeHeroBookCard : public QAbstractButton {
    Q_OBJECT
public:
    HomeHeroBookCard(const BookEntity &book, QWidget *parent = nullptr);

    const BookEntity &book() const { return m_book; }
    bool showsNewPill() const { return m_book.isNewRelease(); }
    QRect coverGeometry() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BookEntity m_book;
    BookCoverImage *m_cover;
    QWidget *m_pill = nullptr;
};

// The strip of slides: one page per slide, each a row of its books in equal
// columns (at least three). It moves between pages with an animation.
class HomeSlideStrip : public QWidget {
    Q_OBJECT
public:
    explicit HomeSlideStrip(QWidget *parent = nullptr);

    void setSlides(const QList<QList<BookEntity>> &slides);
    int count() const { return int(m_pages.size()); }
    int currentIndex() const { return m_index; }
    // Moves to a page; the index counts as current from the start.
    void animateTo(int index, int durationMs, QEasingCurve curve);
    // The cards of the page shown.
    QList<HomeHeroBookCard *> currentCards() const;

Q_SIGNALS:
    void currentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePages();

    QList<QWidget *> m_pages;
    int m_index = 0;
    qreal m_offset = 0;
    QVariantAnimation m_motion;
};

// One bar per slide; the current one is wider and amber. A click on a bar
// asks for its slide.
class HomeSlideIndicators : public QWidget {
    Q_OBJECT
public:
    explicit HomeSlideIndicators(QWidget *parent = nullptr);

    void setCount(int count);
    void setCurrent(int index);
    int count() const { return m_count; }
    int current() const { return m_current; }
    // A bar's box (for clicks and tests).
    QRectF barRect(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void barClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal barWidth(int index) const;

    int m_count = 0;
    int m_current = 0;
    qreal m_position = 0;
    QVariantAnimation m_motion;
};

} // namespace kiru
