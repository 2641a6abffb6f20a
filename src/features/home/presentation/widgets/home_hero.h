#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/widgets/ceremony/ceremony_rain_overlay.h"
#include "features/home/domain/entities/home_feed_entity.h"
#include "features/home/presentation/widgets/home_hero_slides.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;

namespace kiru {

class PeriodicTimer;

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
    void placeColumn();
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
