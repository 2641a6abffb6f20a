#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/widgets/ceremony/ceremony_rain_overlay.h"
#include "features/home/domain/entities/home_feed_entity.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;

namespace kiru {

class BookCoverImage;
class PeriodicTimer;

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

// The dark blue band at the top of the home page: the brand line, the
// feed's title and subtitle, three calls to action, on narrow windows the
// slides advancing by themselves every 9 seconds, and the ceremony's petals
// over all of it when the feed names one.
class HomeHero : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAutoplayMs = 9000;

    explicit HomeHero(QWidget *parent = nullptr);
    ~HomeHero() override;

    // Slides are given on narrow windows only. A new number of slides
    // restarts the autoplay and keeps the current index.
    void setContent(const QString &title, const QString &subtitle, const QList<QList<BookEntity>> &slides,
                    const std::optional<CeremonyFxEntity> &ceremony, bool wide);

    HomeSlideStrip *strip() const { return m_strip; }
    HomeSlideIndicators *indicators() const { return m_indicators; }
    CeremonyRainOverlay *ceremonyOverlay() const { return m_ceremony; }
    bool isAutoplaying() const;
    QString title() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startAutoplay();
    void onAutoplayTick();
    void goToSlide(int index);
    void layoutCallsToAction(bool wide);

    QLabel *m_brand;
    QLabel *m_title;
    QLabel *m_subtitle;
    QHBoxLayout *m_ctaRow;
    QList<QAbstractButton *> m_ctas;
    HomeSlideStrip *m_strip;
    HomeSlideIndicators *m_indicators;
    QPointer<CeremonyRainOverlay> m_ceremony;
    std::unique_ptr<PeriodicTimer> m_autoplay;
    QList<QList<BookEntity>> m_slides;
    bool m_wide = false;
    bool m_contentSet = false;
};

} // namespace kiru
